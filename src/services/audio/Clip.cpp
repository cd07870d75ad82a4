/*
 * Describes a sound by file name or by a ready clip and produces the decoded clip on demand.
 * GetFile goes through ClipNow, which returns the kept clip or has LoadFile check the type code,
 * read the bytes and pass them to the device.
 */
#include "services/audio/Clip.h"

#include <utility>

#include "engine/audio/AudioType.h"
#include "engine/log/Log.h"

namespace glyphora {

Clip::Clip(std::string_view fileName, std::string ext, int type, bool caching)
    : Ext(std::move(ext)), Type(type), Caching(caching), isBuiltIn(false) {
    const std::string suffix = "." + Ext;
    // The strict comparison keeps a name from becoming empty: with "ogg", "tap.ogg" becomes "tap"
    // but ".ogg" stays as it is.
    if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
        fileName.remove_suffix(suffix.size());
    }
    name = std::string(fileName);
}

// Members are initialised in declaration order, so the name and type are read before the pointer
// is moved into Cache. A null clip gives an empty name and type 0.
Clip::Clip(std::shared_ptr<AudioClip> audioClip, bool caching)
    : name(audioClip ? audioClip->Name() : std::string()),
      Type(audioClip ? static_cast<int>(audioClip->Type()) : 0),
      Caching(caching),
      Cache(std::move(audioClip)),
      isBuiltIn(true) {}

void Clip::ClearCash() {
    if (isBuiltIn) {
        Cache.reset();
    }
}

std::string Clip::RelativePath() const {
    return std::string(SOUNDS_FOLDER) + "/" + name + "." + Ext;
}

std::string ClipLoader::Locate(std::string_view relativePath) const {
    return (files.Root() / relativePath).string();
}

std::shared_ptr<AudioClip> Clip::ClipNow(const ClipLoader& loader) {
    // A built-in entry returns here even when its clip was cleared, so it yields null rather than
    // looking for a file.
    if (isBuiltIn || Cache) {
        return Cache;
    }
    std::shared_ptr<AudioClip> clip = LoadFile(loader);
    // A failed load is not remembered, so the next call tries the file again.
    if (clip) {
        clip->SetName(name);
        if (Caching) {
            Cache = clip;
        }
    }
    return clip;
}

Routine Clip::GetFile(ClipLoader loader, ClipAction action) {
    // The local pointer keeps the clip alive even if `action` removes this entry.
    std::shared_ptr<AudioClip> clip = ClipNow(loader);
    if (action) {
        action(clip);
    }
    co_return;
}

std::shared_ptr<AudioClip> Clip::LoadFile(const ClipLoader& loader) const {
    const std::string path = RelativePath();
    const std::string location = loader.Locate(path);
    // An unknown code is refused before anything is read.
    const std::optional<AudioType> type = AudioTypeFromCode(Type);
    if (!type) {
        Log::Error("AudioStreamCache: unknown audio type " + std::to_string(Type) + " of " + location);
        return nullptr;
    }
    Log::Info("AudioStreamCache. GetFile (loading audio): " + location);
    const BytesResult read = loader.files.ReadBytes(path);
    if (!read.ok) {
        Log::Error("AudioStreamCache: " + location + " not loaded: " + read.error);
        return nullptr;
    }
    return loader.device.LoadClip(read.value, *type);
}

}  // namespace glyphora
