#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// Thrown by every reader of a saved JSON form (level state, descriptors, played-level records) when the
/// text is not what our writers produce: a field missing, of another type, or out of its range. The
/// message names the field, never its value (saved data stays out of the logs).
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict field readers. Each takes the enclosing value, which must be an object holding `key`; integers
// must be integral numbers within the target type, and text must be valid UTF-8. Anything else throws
// JsonFormatError. The returned references live as long as `object`.

const nlohmann::json& ReadField(const nlohmann::json& object, std::string_view key);
const nlohmann::json& ReadObject(const nlohmann::json& object, std::string_view key);
const nlohmann::json& ReadArray(const nlohmann::json& object, std::string_view key);
int32_t ReadInt32(const nlohmann::json& object, std::string_view key);
int64_t ReadInt64(const nlohmann::json& object, std::string_view key);
float ReadFloat(const nlohmann::json& object, std::string_view key);
bool ReadBool(const nlohmann::json& object, std::string_view key);
std::string ReadText(const nlohmann::json& object, std::string_view key);
std::u16string ReadWord(const nlohmann::json& object, std::string_view key);
std::vector<std::u16string> ReadWordList(const nlohmann::json& object, std::string_view key);

/// Words travel as UTF-8 strings; throws std::invalid_argument for a word with a lone surrogate.
nlohmann::json WordListToJson(const std::vector<std::u16string>& words);

}  // namespace glyphora
