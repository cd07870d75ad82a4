/*
 * Reads typed values out of a parsed JSON object and refuses whatever does not fit. Each reader
 * passes through ReadField, which checks the container and the key; the typed ones then check kind
 * and range before they convert. Integer readers share ReadInteger, word readers share ToWord, and
 * Refuse words the errors. WordListToJson is the writing counterpart of ReadWordList.
 */
#include "core/model/JsonFields.h"

#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace glyphora {
namespace {

// ToWord depends on the noreturn mark: its catch branch ends in this call and has no value to
// return.
[[noreturn]] void Refuse(std::string_view key, std::string_view problem) {
    throw JsonFormatError("field '" + std::string(key) + "' " + std::string(problem));
}

int64_t ReadInteger(const nlohmann::json& object, std::string_view key, int64_t min, int64_t max) {
    const nlohmann::json& value = ReadField(object, key);
    // nlohmann stores parsed non-negative integers as unsigned, and is_number_integer is true for
    // them too, so this branch comes first: 2^63 read as int64_t would turn negative. Only max is
    // tested, since both callers pass a negative min.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(max)) {
            Refuse(key, "is out of range");
        }
        return static_cast<int64_t>(number);
    }
    // A number written with a fraction, such as 3.0, is stored as floating point and refused here.
    if (!value.is_number_integer()) {
        Refuse(key, "is not an integer");
    }
    const auto number = value.get<int64_t>();
    if (number < min || number > max) {
        Refuse(key, "is out of range");
    }
    return number;
}

std::u16string ToWord(const nlohmann::json& value, std::string_view key) {
    if (!value.is_string()) {
        Refuse(key, "is not a string");
    }
    // A decoding failure becomes a JsonFormatError, so callers of the readers have one exception
    // type to handle for bad text.
    try {
        return ToUtf16(value.get_ref<const std::string&>());
    } catch (const std::invalid_argument&) {
        Refuse(key, "is not valid UTF-8");
    }
}

}  // namespace

const nlohmann::json& ReadField(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        Refuse(key, "is inside a value that is not an object");
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        Refuse(key, "is missing");
    }
    return *found;
}

const nlohmann::json& ReadObject(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = ReadField(object, key);
    if (!value.is_object()) {
        Refuse(key, "is not an object");
    }
    return value;
}

const nlohmann::json& ReadArray(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = ReadField(object, key);
    if (!value.is_array()) {
        Refuse(key, "is not an array");
    }
    return value;
}

int32_t ReadInt32(const nlohmann::json& object, std::string_view key) {
    // The limits passed to ReadInteger make the narrowing lossless: 2147483648 is refused before
    // the cast.
    return static_cast<int32_t>(
        ReadInteger(object, key, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t ReadInt64(const nlohmann::json& object, std::string_view key) {
    return ReadInteger(object, key, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

float ReadFloat(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = ReadField(object, key);
    if (!value.is_number()) {
        Refuse(key, "is not a number");
    }
    // Read as double so the range can be tested before narrowing: 1e39 is finite here but above
    // the float maximum of about 3.4e38. Integers are accepted as well.
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Refuse(key, "is out of range");
    }
    return static_cast<float>(number);
}

bool ReadBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = ReadField(object, key);
    if (!value.is_boolean()) {
        Refuse(key, "is not a boolean");
    }
    return value.get<bool>();
}

std::string ReadText(const nlohmann::json& object, std::string_view key) {
    // Decoding checks the UTF-8; a json built in code may hold any bytes.
    return ToUtf8(ReadWord(object, key));
}

std::u16string ReadWord(const nlohmann::json& object, std::string_view key) {
    return ToWord(ReadField(object, key), key);
}

std::vector<std::u16string> ReadWordList(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& array = ReadArray(object, key);
    std::vector<std::u16string> words;
    words.reserve(array.size());
    for (const nlohmann::json& item : array) {
        // One bad item refuses the whole list, and the message names the list's key, not the
        // item's index.
        words.push_back(ToWord(item, key));
    }
    return words;
}

nlohmann::json WordListToJson(const std::vector<std::u16string>& words) {
    // An explicit array keeps an empty list as [] instead of null, which ReadArray would refuse.
    nlohmann::json array = nlohmann::json::array();
    for (const std::u16string& word : words) {
        array.push_back(ToUtf8(word));
    }
    return array;
}

}  // namespace glyphora
