#include "services/audio/Clip.h"

#include <utility>

#include "engine/audio/AudioType.h"
#include "engine/log/Log.h"

namespace glyphora {

Clip::Clip(std::string_view fileName, std::string ext, int type, bool caching)
    : Ext(std::move(ext)), Type(type), Caching(caching), isBuiltIn(false) {
    const std::string suffix = "." + Ext;
    if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
        fileName.remove_suffix(suffix.size());
    }
    name = std::string(fileName);
}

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

void Clip::GetFile(const ClipLoader& loader, const ClipAction& action) {
    if (isBuiltIn || Cache) {
        if (action) {
            action(Cache);
        }
        return;
    }
    std::shared_ptr<AudioClip> clip = LoadFile(loader);
    if (clip) {
        clip->SetName(name);
        if (Caching) {
            Cache = clip;
        }
    }
    if (action) {
        action(clip);
    }
}

std::shared_ptr<AudioClip> Clip::LoadFile(const ClipLoader& loader) const {
    const std::string path = RelativePath();
    const std::string location = loader.files.Locate(path);
    Log::Info("AudioStreamCache. GetFile (loading audio): " + location);
    const std::optional<AudioType> type = AudioTypeFromCode(Type);
    if (!type) {
        Log::Error("AudioStreamCache: unknown audio type " + std::to_string(Type) + " of " + location);
        return nullptr;
    }
    const FileReadResult read = loader.files.Read(path);
    if (!read.Ok()) {
        Log::Error("AudioStreamCache: " + location + " not loaded: " + read.error);
        return nullptr;
    }
    return loader.device.LoadClip(read.bytes, *type);
}

}  // namespace glyphora
