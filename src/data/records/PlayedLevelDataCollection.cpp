#include "data/records/PlayedLevelDataCollection.h"

#include "core/model/JsonFields.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace glyphora {
namespace {

/// Length of the well-formed UTF-8 sequence starting at `i` (no overlong forms, surrogates or values past
/// U+10FFFF), or 0.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

/// Appends the JSON string of UTF-8 `text`, escaped as the JSON library writes it.
void AppendString(std::string& out, std::string_view text) {
    constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80) {
            const size_t length = SequenceLength(text, i);
            if (length == 0) {
                throw std::invalid_argument("played-level record text is not UTF-8");
            }
            out.append(text, i, length);
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (code < 0x20) {
                    out += "\\u00";
                    out.push_back(HEX[code >> 4]);
                    out.push_back(HEX[code & 0x0F]);
                } else {
                    out.push_back(c);
                }
        }
        ++i;
    }
    out.push_back('"');
}

void AppendInt(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

/// A float widened to double as the JSON library keeps it: the shortest text that reads back as that
/// double, with ".0" on an integral value.
void AppendFloat(std::string& out, float value) {
    const auto number = static_cast<double>(value);
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

void AppendField(std::string& out, std::string_view key, bool first = false) {
    if (!first) {
        out.push_back(',');
    }
    out.push_back('"');
    out += key;  // member names are plain ASCII
    out += "\":";
}

void AppendRecord(std::string& out, const PlayedLevelData& record) {
    const LevelDescriptor& descriptor = record.levelDescriptor;
    const WordSizeLimits& limits = descriptor.GetWordSizeLimits();
    // In name order, as the JSON library's objects keep their members.
    out.push_back('{');
    AppendField(out, "acceptedWordsCount", true);
    AppendInt(out, record.acceptedWordsCount);
    AppendField(out, "acceptedWordsInputTime");
    AppendInt(out, record.acceptedWordsInputTime);
    AppendField(out, "alreadyFilledAcceptedWords");
    AppendInt(out, record.alreadyFilledAcceptedWords);
    AppendField(out, "avgWordLength");
    AppendFloat(out, record.avgWordLength);
    AppendField(out, "gameId");
    AppendString(out, record.gameId);
    AppendField(out, "globalLevel");
    AppendInt(out, record.globalLevel);
    AppendField(out, "isWasActionTimeReset");
    out += record.isWasActionTimeReset ? "true" : "false";
    AppendField(out, "levelDescriptor");
    out.push_back('{');
    AppendField(out, "boardDimen", true);
    AppendInt(out, descriptor.BoardDimen());
    AppendField(out, "difficultyGradation");
    AppendInt(out, descriptor.DifficultyGradation());
    AppendField(out, "wordListSeedSalt");
    AppendInt(out, descriptor.WordListSeedSalt());
    AppendField(out, "wordSizeLimits");
    out.push_back('{');
    AppendField(out, "maxWordSize", true);
    AppendInt(out, limits.MaxWordSize());
    AppendField(out, "minWordSize");
    AppendInt(out, limits.MinWordSize());
    out += "}}";
    AppendField(out, "levelManagerId");
    AppendString(out, record.levelManagerId);
    AppendField(out, "levelNumber");
    AppendInt(out, record.levelNumber);
    AppendField(out, "levelTime");
    AppendInt(out, record.levelTime);
    AppendField(out, "levelWords");
    out.push_back('[');
    for (size_t i = 0; i < record.levelWords.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        AppendString(out, ToUtf8(record.levelWords[i]));
    }
    out.push_back(']');
    AppendField(out, "levelWordsInputTime");
    AppendInt(out, record.levelWordsInputTime);
    AppendField(out, "maxMistakeStrike");
    AppendInt(out, record.maxMistakeStrike);
    AppendField(out, "mistakesAmount");
    AppendInt(out, record.mistakesAmount);
    AppendField(out, "packId");
    AppendString(out, record.packId);
    AppendField(out, "packWord");
    AppendString(out, record.packWord);
    AppendField(out, "tries");
    AppendInt(out, record.tries);
    AppendField(out, "wordCount");
    AppendInt(out, record.wordCount);
    out.push_back('}');
}

}  // namespace

std::string PlayedLevelDataCollection::ToJsonText(const std::vector<PlayedLevelData>& records) {
    std::string out;
    // A record takes some 600 bytes; one reservation saves the string's regrowth.
    out.reserve(64 + records.size() * 640);
    out += "{\"";
    out += ARRAY_KEY;
    out += "\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        AppendRecord(out, records[i]);
    }
    out += "]}";
    return out;
}

PlayedLevelDataCollection PlayedLevelDataCollection::FromJson(const nlohmann::json& json) {
    PlayedLevelDataCollection collection;
    for (const nlohmann::json& item : ReadArray(json, ARRAY_KEY)) {
        collection._playedLevelDataArray.push_back(PlayedLevelData::FromJson(item));
    }
    return collection;
}

}  // namespace glyphora
