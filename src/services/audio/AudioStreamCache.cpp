/*
 * Parses the sound list into entries and starts their loads, while a single static pointer gives
 * name lookups their cache. A new list is built aside and moved in only once every entry has
 * parsed, so a failure part-way leaves the old one whole.
 */
#include "services/audio/AudioStreamCache.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace glyphora {
namespace {

// Hands out a reference to the pointer itself, so the constructor and destructor can assign
// through it.
AudioStreamCache*& RegisteredCache() {
    static AudioStreamCache* cache = nullptr;
    return cache;
}

// The value of `key` when it is there and `isKind`, else null with `error` saying what was wanted.
const nlohmann::json* Field(const nlohmann::json& entry, const char* key,
                            bool (nlohmann::json::*isKind)() const, const char* kind, std::string& error) {
    const auto found = entry.find(key);
    if (found == entry.end() || !((*found).*isKind)()) {
        error = std::string("\"") + key + "\" must be " + kind;
        return nullptr;
    }
    return &*found;
}

// `error` must be empty on entry, since it alone decides success at the end; ParseList keeps this
// by stopping at the first bad entry.
std::optional<Clip> ParseClip(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "an entry is not an object";
        return std::nullopt;
    }
    // The fields are all looked up before `error` is tested, and a later failure overwrites an
    // earlier one: an entry lacking both "name" and "Type" reports "Type". Until that test these
    // pointers may be null.
    const auto* name = Field(entry, "name", &nlohmann::json::is_string, "a string", error);
    const auto* ext = Field(entry, "Ext", &nlohmann::json::is_string, "a string", error);
    const auto* type = Field(entry, "Type", &nlohmann::json::is_number_integer, "an integer", error);
    bool caching = false;
    // A null value counts as absent and gives false; Field would refuse it as not a boolean.
    if (const auto found = entry.find("Caching"); found != entry.end() && !found->is_null()) {
        const auto* flag = Field(entry, "Caching", &nlohmann::json::is_boolean, "true or false", error);
        caching = flag != nullptr && flag->get<bool>();
    }
    if (!error.empty()) {
        return std::nullopt;
    }
    return Clip(name->get<std::string>(), ext->get<std::string>(), type->get<int>(), caching);
}

}  // namespace

AudioStreamCache::AudioStreamCache(const PackageReader& files, AudioDevice& device) : loader{files, device} {
    if (RegisteredCache() == nullptr) {
        RegisteredCache() = this;
    }
}

AudioStreamCache::~AudioStreamCache() {
    // A cache that never registered leaves the pointer alone. When the registered one ends,
    // another still living is not promoted; only a cache made afterwards registers.
    if (RegisteredCache() == this) {
        RegisteredCache() = nullptr;
    }
}

AudioStreamCache* AudioStreamCache::Instance() {
    return RegisteredCache();
}

Clip* AudioStreamCache::Get(std::string_view name) {
    AudioStreamCache* cache = Instance();
    return cache != nullptr ? cache->Find(name) : nullptr;
}

Clip* AudioStreamCache::Find(std::string_view name) {
    for (Clip& clip : infoList) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioStreamCache::operator[](size_t index) const {
    return index < infoList.size() ? infoList[index].Cache : nullptr;
}

Routine AudioStreamCache::LoadAtStartUp(Behaviour& host) {
    // The result is not needed: after a failed read the previous list is still in place, and its
    // entries are the ones loaded below.
    ReadList();
    if (!Cache) {
        co_return;
    }
    for (Clip& clip : infoList) {
        host.StartRoutine(clip.GetFile(loader, nullptr));
    }
}

bool AudioStreamCache::ReadList() {
    const TextResult read = loader.files.ReadText(LIST_FILE);
    if (!read.ok) {
        Log::Error("Error while reading file: " + loader.Locate(LIST_FILE) + ":\n" + read.error);
        return false;
    }
    return ParseList(read.value);
}

bool AudioStreamCache::ParseList(std::string_view json) {
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value instead of throwing.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    std::string error;
    std::vector<Clip> parsed;
    if (root.is_discarded()) {
        error = "not JSON";
    } else if (!root.is_array()) {
        error = "not a JSON array";
    } else {
        // An empty array passes without error and so empties the list.
        for (const nlohmann::json& entry : root) {
            std::optional<Clip> clip = ParseClip(entry, error);
            if (!clip) {
                break;
            }
            parsed.push_back(std::move(*clip));
        }
    }
    if (!error.empty()) {
        Log::Error("AudioStreamCache: " + std::string(LIST_FILE) + " is malformed: " + error);
        return false;
    }
    infoList = std::move(parsed);
    return true;
}

}  // namespace glyphora
