#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/node/Behaviour.h"
#include "services/audio/Clip.h"

namespace glyphora {

/// The sound list of the game and its decoded clips: reads "sounds.json" from the shipped files and, at
/// start-up, loads every listed sound from the "sounds" folder, keeping the clips of the entries marked
/// for caching, so later lookups need no file access.
///
/// One instance lives for the whole run: the first one made registers itself as Instance() and the
/// registration ends with it. The reader and the device must outlive the cache, and the cache its
/// routines. Main thread only.
class AudioStreamCache {
public:
    static constexpr std::string_view LIST_FILE = "sounds.json";

    AudioStreamCache(const PackageReader& files, AudioDevice& device);
    ~AudioStreamCache();
    AudioStreamCache(const AudioStreamCache&) = delete;
    AudioStreamCache& operator=(const AudioStreamCache&) = delete;

    /// The registered cache, or null when none lives.
    static AudioStreamCache* Instance();
    /// The first entry of the registered cache named `name` (ordinal), or null (also without a cache).
    /// Valid until the list is replaced.
    static Clip* Get(std::string_view name);

    /// The first entry of this cache named `name`, or null.
    Clip* Find(std::string_view name);
    /// The kept clip of entry `index`; null when it has none or the index is past the end.
    std::shared_ptr<AudioClip> operator[](size_t index) const;

    /// The start-up load, a routine for `host` to run: ReadList, then, when Cache is set, starts GetFile
    /// of every entry with no action on `host`, all at once. Every load ends in the frame it starts.
    Routine LoadAtStartUp(Behaviour& host);
    /// Reads LIST_FILE and replaces the list with it. A file that cannot be read or parsed is logged and
    /// leaves the list as it was; returns whether the list was replaced.
    bool ReadList();
    /// Replaces the list with the JSON array `json` of {"name", "Ext", "Type", "Caching"} objects
    /// ("Caching" may be absent: false; other keys are ignored). Malformed text, a value of the wrong
    /// kind or a missing key is logged and leaves the list as it was; returns whether it was replaced.
    bool ParseList(std::string_view json);

    const ClipLoader& Loader() const { return loader; }

    /// Load the listed files at start-up.
    bool Cache = true;
    std::vector<Clip> infoList;

private:
    ClipLoader loader;
};

}  // namespace glyphora
