/*
 * Turns a fetched JSON text into a flat key-to-text map without building a document tree.
 * ParseRemoteConfigBody hands a FlatObjectReader to the nlohmann SAX parser, which calls it back
 * token by token; the reader stores a value under the latest key or sets the error and stops the
 * parse. The map is given out only after a parse that succeeded to its end, so a body refused
 * halfway leaves no partial set.
 */
#include "platform/remoteconfig/RemoteConfigBody.h"

#include <nlohmann/json.hpp>

namespace glyphora {
namespace {

using Json = nlohmann::json;

// Builds the flat key-to-text map as the parser reads, refusing any shape but one flat object. The
// parser stops at the first false.
class FlatObjectReader {
public:
    RemoteConfigValues values;
    std::string error;

    bool null() { return Refuse("null"); }
    bool boolean(bool value) { return Keep(value ? "true" : "false"); }
    bool number_integer(Json::number_integer_t value) { return Keep(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Keep(std::to_string(value)); }
    // Takes the number's source text, since the parsed double would lose the trailing zero of
    // 1.50.
    bool number_float(Json::number_float_t, const Json::string_t& text) { return Keep(text); }
    bool string(Json::string_t& value) { return Keep(std::move(value)); }
    bool binary(Json::binary_t&) { return Refuse("binary data"); }
    // The first object is the body itself; once insideObject is set, another one can only be a
    // nested value.
    bool start_object(std::size_t) {
        if (insideObject) {
            return Refuse("an object");
        }
        insideObject = true;
        return true;
    }
    bool key(Json::string_t& name) {
        currentKey = std::move(name);
        return true;
    }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return Refuse("an array"); }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        error = "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool Keep(std::string text) {
        if (!insideObject) {
            return Refuse("a single value");
        }
        values[currentKey] = std::move(text);
        return true;
    }
    // Until insideObject is set the message speaks of the body; afterwards it names the key, so
    // null under "a" reads: the value of "a" is null, not a text, number or boolean.
    bool Refuse(const char* what) {
        error = insideObject
                    ? "the value of \"" + currentKey + "\" is " + what + ", not a text, number or boolean"
                    : std::string("the body is ") + what + ", not an object";
        return false;
    }

    bool insideObject = false;
    std::string currentKey;
};

}  // namespace

std::optional<RemoteConfigValues> ParseRemoteConfigBody(std::string_view body, std::string& error) {
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "the body is empty";
        return std::nullopt;
    }
    FlatObjectReader reader;
    if (!Json::sax_parse(body.begin(), body.end(), &reader)) {
        error = std::move(reader.error);
        return std::nullopt;
    }
    return std::move(reader.values);
}

}  // namespace glyphora
