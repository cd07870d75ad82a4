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

/// The escape the JSON library writes for an ASCII character, or empty when it stands as itself.
std::string_view EscapeOf(char c, char (&scratch)[6]) {
    constexpr char HEX[] = "0123456789abcdef";
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20) {
        return {};
    }
    scratch[0] = '\\';
    scratch[1] = 'u';
    scratch[2] = '0';
    scratch[3] = '0';
    scratch[4] = HEX[code >> 4];
    scratch[5] = HEX[code & 0x0F];
    return {scratch, 6};
}

/// Appends the JSON string of UTF-8 `text`, escaped as the JSON library writes it. Runs that need no
/// escape are appended whole: the records' texts are mostly such runs.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    size_t run = 0;  // start of the bytes not yet appended, all standing as themselves
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            const size_t length = SequenceLength(text, i);
            if (length == 0) {
                throw std::invalid_argument("played-level record text is not UTF-8");
            }
            i += length;
            continue;
        }
        char scratch[6];
        const std::string_view escape = EscapeOf(text[i], scratch);
        if (!escape.empty()) {
            out.append(text, run, i - run);
            out += escape;
            run = i + 1;
        }
        ++i;
    }
    out.append(text, run);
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
    out += "{\"";
    out += ARRAY_KEY;
    out += "\":[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        AppendRecord(out, records[i]);
        if (i == 0) {
            // One reservation from the first record's size, with room for longer ones: a regrowth of a
            // text of megabytes would copy it and touch twice the memory.
            out.reserve(64 + out.size() * records.size() * 5 / 4);
        }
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
