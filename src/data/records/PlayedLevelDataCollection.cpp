#include "data/records/PlayedLevelDataCollection.h"

#include "core/model/JsonFields.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

/// The escape the JSON library writes for an ASCII character that does not stand as itself.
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
    scratch[0] = '\\';
    scratch[1] = 'u';
    scratch[2] = '0';
    scratch[3] = '0';
    scratch[4] = HEX[code >> 4];
    scratch[5] = HEX[code & 0x0F];
    return {scratch, 6};
}

bool StandsAsItself(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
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
        if (!StandsAsItself(text[i])) {
            char scratch[6];
            out.append(text, run, i - run);
            out += EscapeOf(text[i], scratch);
            run = i + 1;
        }
        ++i;
    }
    out.append(text, run);
    out.push_back('"');
}

/// AppendString of a word, converted straight onto the end of `out`: a record holds a dozen words, and
/// a text of its own for each would cost more than the rest of the record.
void AppendWord(std::string& out, std::u16string_view word) {
    const size_t start = out.size();
    out.push_back('"');
    AppendUtf8(out, word);  // well-formed UTF-8, or it throws
    if (!std::all_of(out.begin() + static_cast<std::ptrdiff_t>(start + 1), out.end(), StandsAsItself)) {
        const std::string utf8 = out.substr(start + 1);
        out.resize(start);
        AppendString(out, utf8);
        return;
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

/// Appends `"key":`, after a comma unless it is the object's first member. The key is a literal of plain
/// ASCII, so each member costs one append of a piece composed at compile time.
template <size_t N>
struct Field {
    char text[N + 3] = {};                   // ,"key":
    consteval Field(const char (&key)[N]) {  // implicit: AppendField<"key">
        text[0] = ',';
        text[1] = '"';
        for (size_t i = 0; i + 1 < N; ++i) {
            text[2 + i] = key[i];
        }
        text[N + 1] = '"';
        text[N + 2] = ':';
    }
};

template <Field field>
void AppendField(std::string& out, bool first = false) {
    const std::string_view piece(field.text, sizeof field.text);
    out += first ? piece.substr(1) : piece;
}

void AppendRecord(std::string& out, const PlayedLevelData& record) {
    const LevelDescriptor& descriptor = record.levelDescriptor;
    const WordSizeLimits& limits = descriptor.GetWordSizeLimits();
    // In name order, as the JSON library's objects keep their members.
    out.push_back('{');
    AppendField<"acceptedWordsCount">(out, true);
    AppendInt(out, record.acceptedWordsCount);
    AppendField<"acceptedWordsInputTime">(out);
    AppendInt(out, record.acceptedWordsInputTime);
    AppendField<"alreadyFilledAcceptedWords">(out);
    AppendInt(out, record.alreadyFilledAcceptedWords);
    AppendField<"avgWordLength">(out);
    AppendFloat(out, record.avgWordLength);
    AppendField<"gameId">(out);
    AppendString(out, record.gameId);
    AppendField<"globalLevel">(out);
    AppendInt(out, record.globalLevel);
    AppendField<"isWasActionTimeReset">(out);
    out += record.isWasActionTimeReset ? "true" : "false";
    AppendField<"levelDescriptor">(out);
    out.push_back('{');
    AppendField<"boardDimen">(out, true);
    AppendInt(out, descriptor.BoardDimen());
    AppendField<"difficultyGradation">(out);
    AppendInt(out, descriptor.DifficultyGradation());
    AppendField<"wordListSeedSalt">(out);
    AppendInt(out, descriptor.WordListSeedSalt());
    AppendField<"wordSizeLimits">(out);
    out.push_back('{');
    AppendField<"maxWordSize">(out, true);
    AppendInt(out, limits.MaxWordSize());
    AppendField<"minWordSize">(out);
    AppendInt(out, limits.MinWordSize());
    out += "}}";
    AppendField<"levelManagerId">(out);
    AppendString(out, record.levelManagerId);
    AppendField<"levelNumber">(out);
    AppendInt(out, record.levelNumber);
    AppendField<"levelTime">(out);
    AppendInt(out, record.levelTime);
    AppendField<"levelWords">(out);
    out.push_back('[');
    for (size_t i = 0; i < record.levelWords.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        AppendWord(out, record.levelWords[i]);
    }
    out.push_back(']');
    AppendField<"levelWordsInputTime">(out);
    AppendInt(out, record.levelWordsInputTime);
    AppendField<"maxMistakeStrike">(out);
    AppendInt(out, record.maxMistakeStrike);
    AppendField<"mistakesAmount">(out);
    AppendInt(out, record.mistakesAmount);
    AppendField<"packId">(out);
    AppendString(out, record.packId);
    AppendField<"packWord">(out);
    AppendString(out, record.packWord);
    AppendField<"tries">(out);
    AppendInt(out, record.tries);
    AppendField<"wordCount">(out);
    AppendInt(out, record.wordCount);
    out.push_back('}');
}

}  // namespace

std::string PlayedLevelDataCollection::ToJsonText(const std::vector<PlayedLevelData>& records) {
    TextWriter writer;
    return std::string(writer.Write(records, {}));
}

std::string_view PlayedLevelDataCollection::TextWriter::Write(const std::vector<PlayedLevelData>& records,
                                                              std::vector<size_t> replaced) {
    const size_t openingSize = ARRAY_KEY.size() + 5;  // {"key":[
    if (records.size() < recordEnds.size()) {
        recordEnds.clear();
    }
    try {
        if (recordEnds.empty()) {
            text.clear();
            text += "{\"";
            text += ARRAY_KEY;
            text += "\":[";
        } else {
            text.resize(recordEnds.back());  // without the closing "]}"
        }
        std::sort(replaced.begin(), replaced.end());
        replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
        std::string piece;
        for (const size_t index : replaced) {
            if (index >= recordEnds.size()) {
                break;  // a new record, appended below
            }
            piece.clear();
            AppendRecord(piece, records[index]);
            const size_t begin = index == 0 ? openingSize : recordEnds[index - 1] + 1;  // after the comma
            const size_t oldSize = recordEnds[index] - begin;
            text.replace(begin, oldSize, piece);
            for (size_t later = index; later < recordEnds.size(); ++later) {
                recordEnds[later] = recordEnds[later] - oldSize + piece.size();
            }
        }
        for (size_t i = recordEnds.size(); i < records.size(); ++i) {
            if (i > 0) {
                text.push_back(',');
            }
            AppendRecord(text, records[i]);
            recordEnds.push_back(text.size());
            if (i == 0) {
                // One reservation from the first record's size, with room for longer ones: a regrowth of
                // a text of megabytes would copy it and touch twice the memory.
                text.reserve(64 + text.size() * records.size() * 5 / 4);
            }
        }
    } catch (...) {
        recordEnds.clear();  // the text may hold a part of a record
        throw;
    }
    text += "]}";
    return text;
}

PlayedLevelDataCollection PlayedLevelDataCollection::FromJson(const nlohmann::json& json) {
    PlayedLevelDataCollection collection;
    for (const nlohmann::json& item : ReadArray(json, ARRAY_KEY)) {
        collection._playedLevelDataArray.push_back(PlayedLevelData::FromJson(item));
    }
    return collection;
}

}  // namespace glyphora
