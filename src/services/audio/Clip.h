#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/files/PackageReader.h"
#include "engine/routine/Routine.h"

namespace glyphora {

/// What a sound-list entry needs to load its file: the reader of the shipped files and the device that
/// decodes. Both must outlive every load.
struct ClipLoader {
    const PackageReader& files;
    AudioDevice& device;

    /// Where the shipped file `relativePath` lies, for logs.
    std::string Locate(std::string_view relativePath) const;
};

/// One entry of the sound list ("sounds.json") and, once loaded, its decoded clip.
///
/// A file entry names the file "sounds/" + name + "." + Ext. With Caching the clip is kept after its
/// first load; without, every GetFile loads the file again. A built-in entry carries its clip from the
/// start and never reads a file. Main thread only.
class Clip {
public:
    /// The folder of the sound files, under the root of the shipped files.
    static constexpr std::string_view SOUNDS_FOLDER = "sounds";

    using ClipAction = std::function<void(const std::shared_ptr<AudioClip>& clip)>;

    /// An entry for the file `fileName`: its name is `fileName` without a trailing "." + `ext` (a name
    /// without that suffix stays as it is). `type` is the audio-type code of the list (13, 14 or 20).
    Clip(std::string_view fileName, std::string ext, int type, bool caching);
    /// An entry for a clip the game already holds: built in, cached, named after the clip.
    Clip(std::shared_ptr<AudioClip> audioClip, bool caching);

    const std::string& Name() const { return name; }
    bool IsCashed() const { return Cache != nullptr; }
    /// Forgets the clip of a built-in entry; a file entry keeps what it loaded.
    void ClearCash();
    /// "sounds/<name>.<Ext>".
    std::string RelativePath() const;

    /// A routine handing the entry's clip to `action` (which may be empty). A file entry without a kept
    /// clip loads it first: logs "AudioStreamCache. GetFile (loading audio): " + the file's location
    /// (an unknown type code is logged as an error instead and nothing is read),
    /// reads and decodes it, names it after the entry and keeps it when Caching. A file that cannot be
    /// read or decoded hands a null clip (logged). The decode is synchronous, so the routine ends in the
    /// frame it is started; the entry must stay in its list until then. `action` may change the sound
    /// list, so nothing of this entry is touched after it.
    Routine GetFile(ClipLoader loader, ClipAction action);
    /// What GetFile hands over, at once: the kept clip, else the file loaded now (kept when Caching).
    std::shared_ptr<AudioClip> ClipNow(const ClipLoader& loader);

    std::string name;
    std::string Ext;
    int Type;
    bool Caching;
    std::shared_ptr<AudioClip> Cache;
    bool isBuiltIn;

private:
    std::shared_ptr<AudioClip> LoadFile(const ClipLoader& loader) const;
};

}  // namespace glyphora
