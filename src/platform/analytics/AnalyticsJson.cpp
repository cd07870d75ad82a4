/*
 * Converts times, parameters and dictionaries into the forms written to the journals, and keeps
 * secrets out of them. Both object builders pass each value through ValueJson, which asks
 * IsSensitiveName about the name before it looks at the value. UnlessSensitive applies the same
 * test to single text values, so one word list decides for them all.
 */
#include "platform/analytics/AnalyticsJson.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace glyphora {
namespace {

constexpr std::array<std::string_view, 13> SENSITIVE_WORDS = {
    "key",       "keys",   "token",  "tokens",     "secret",      "secrets", "password",
    "passwords", "passwd", "apikey", "credential", "credentials", "pwd",
};

// Takes the word by value because it is lowered in place; the list must therefore hold lower-case
// words only.
bool IsSensitiveWord(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(SENSITIVE_WORDS.begin(), SENSITIVE_WORDS.end(), word) != SENSITIVE_WORDS.end();
}

template <typename Value>
nlohmann::ordered_json ValueJson(std::string_view name, const Value& value) {
    if (IsSensitiveName(name)) {
        return REDACTED;
    }
    // Visiting the variant keeps the held type, so an integer 3 is written as 3 and a double 3 as
    // 3.0.
    return std::visit([](const auto& held) { return nlohmann::ordered_json(held); }, value);
}

}  // namespace

std::string Iso8601Utc(std::chrono::system_clock::time_point time) {
    // Flooring, unlike a cast that truncates toward zero, keeps the millisecond part within 0..999
    // before 1970 too: -1 ms becomes second -1 plus 999 ms, written as 23:59:59.999.
    const auto sinceEpoch = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];  // room for any year the warning can imagine
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>((sinceEpoch - seconds).count()));
    return text;
}

bool IsSensitiveName(std::string_view name) {
    std::string word;
    for (const char character : name) {
        const auto c = static_cast<unsigned char>(character);
        // A capital starts a new word only after a lower-case letter. "pushToken" splits into
        // "push" and "Token", while "APIKey" stays whole and matches the list's "apikey".
        const bool camelWordStarts = std::isupper(c) != 0 && !word.empty() &&
                                     std::islower(static_cast<unsigned char>(word.back())) != 0;
        if (std::isalnum(c) == 0 || camelWordStarts) {
            if (IsSensitiveWord(word)) {
                return true;
            }
            word.clear();
        }
        // A separator is dropped, but a capital that has just ended the previous word must be kept
        // as the first letter of the next.
        if (std::isalnum(c) != 0) {
            word += character;
        }
    }
    // The last word has no separator after it, so it is tested here; for "sdk_key" this is the
    // test that matches.
    return IsSensitiveWord(word);
}

nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // A repeated name overwrites the earlier value but keeps its first position: a=1, b=2, a=3
        // gives {"a":3,"b":2}.
        object[parameter.name] = ValueJson(parameter.name, parameter.value);
    }
    return object;
}

nlohmann::ordered_json DictionaryJson(const AnalyticsDictionary& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        object[name] = ValueJson(name, value);
    }
    return object;
}

// Nothing is copied: the result views either the constant or the caller's text, so it must not
// outlive `value`.
std::string_view UnlessSensitive(std::string_view name, std::string_view value) {
    return IsSensitiveName(name) ? REDACTED : value;
}

}  // namespace glyphora
