/*
 * Keeps popup entries by name and fills them from code or, once, from strict JSON. Loading parses
 * the text, checks its outer shape, reads each entry into a temporary list and only then registers
 * them all. Every refusal is thrown as a PopupDatabaseError through Refuse, before the entries or
 * the loaded flag are touched.
 */
#include "engine/views/PopupDatabase.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/files/PackageReader.h"

namespace glyphora {
namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) {
    throw PopupDatabaseError("The popup database is refused: " + why);
}

std::string ReadName(const json& entry, const char* field, std::size_t index) {
    const json& value = entry.at(field);
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Refuse("\"" + std::string(field) + "\" of popup " + std::to_string(index) +
               " is not a non-empty text");
    }
    return value.get<std::string>();
}

double ReadSeconds(const json& value, const std::string& field, const std::string& popup) {
    // The type test must come first: get<double>() on a text or a list would throw the JSON
    // library's own exception instead of a refusal.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
        Refuse("\"" + field + "\" of " + popup + " is not a length of 0 seconds or more");
    }
    return value.get<double>();
}

PopupEntry ReadEntry(const json& entry, std::size_t index) {
    if (!entry.is_object()) {
        Refuse("popup " + std::to_string(index) + " is not an object");
    }
    if (!entry.contains("name")) {
        Refuse("popup " + std::to_string(index) + " has no \"name\"");
    }
    PopupEntry read;
    // Read ahead of the loop, whatever its place in the object, so that refusals of the other
    // fields can name the popup.
    read.name = ReadName(entry, "name", index);
    for (const auto& [field, value] : entry.items()) {
        if (field == "name") {
            continue;
        }
        if (field == "template") {
            read.templateName = ReadName(entry, "template", index);
        } else if (field == "showSeconds") {
            read.showSeconds = ReadSeconds(value, field, read.name);
        } else if (field == "hideSeconds") {
            read.hideSeconds = ReadSeconds(value, field, read.name);
        } else if (field == "closeOnBack") {
            if (!value.is_boolean()) {
                Refuse("\"closeOnBack\" of " + read.name + " is not true or false");
            }
            read.closesOnBack = value.get<bool>();
        } else {
            Refuse(read.name + " has an unknown field \"" + field + "\"");
        }
    }
    return read;
}

}  // namespace

void PopupDatabase::Register(PopupEntry entry) {
    if (entry.templateName.empty()) {
        entry.templateName = entry.name;
    }
    // The key needs its own copy, because the entry, its name included, is moved into the map by
    // the same call.
    std::string name = entry.name;
    entries.insert_or_assign(std::move(name), std::move(entry));
}

// The map's std::less<> comparator lets a string_view be looked up without building a string.
const PopupEntry* PopupDatabase::Find(std::string_view name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> PopupDatabase::Names() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    return names;
}

bool PopupDatabase::Load(std::string_view text) {
    if (loaded) {
        return false;
    }
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Refuse("not a JSON text");
    }
    if (!root.is_object() || !root.contains("popups") || !root.at("popups").is_array()) {
        Refuse("it is not an object with a \"popups\" list");
    }
    // "popups" is known to be there, so any size other than 1 means a further field.
    if (root.size() != 1) {
        Refuse("it has fields other than \"popups\"");
    }
    // Everything is read before anything is registered: a refused file changes nothing.
    std::vector<PopupEntry> read;
    std::set<std::string, std::less<>> names;
    const json& popups = root.at("popups");
    for (std::size_t i = 0; i < popups.size(); ++i) {
        PopupEntry entry = ReadEntry(popups[i], i);
        // Repeats are caught only within the file; a name already registered from code is allowed
        // and gets replaced below.
        if (!names.insert(entry.name).second) {
            Refuse(entry.name + " is listed twice");
        }
        read.push_back(std::move(entry));
    }
    for (PopupEntry& entry : read) {
        Register(std::move(entry));
    }
    // Set last, so a refused text leaves the database unloaded and a later call may try again.
    loaded = true;
    return true;
}

bool PopupDatabase::LoadFrom(const PackageReader& reader, std::string_view path) {
    // Tested here as well as in Load, so that a repeated call does not read the file again.
    if (loaded) {
        return false;
    }
    const TextResult file = reader.ReadText(path);
    if (!file.ok) {
        throw PopupDatabaseError("The popup database " + std::string(path) +
                                 " cannot be read: " + file.error);
    }
    return Load(file.value);
}

}  // namespace glyphora
