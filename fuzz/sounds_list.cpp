// The sound list ("sounds.json"), read as the cache reads it at start-up, and each entry's file looked
// up under the shipped sounds folder (names must never lead outside it).
#include "FuzzSupport.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/files/PackageReader.h"
#include "services/audio/AudioStreamCache.h"

#include <cstdlib>

using namespace glyphora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    static const char* assets = std::getenv("GLYPHORA_ASSETS");
    static const PackageReader files(assets != nullptr ? assets : "assets");
    static SilentAudioDevice device;
    static AudioStreamCache cache(files, device);
    cache.Cache = false;
    if (!cache.ParseList(fuzz::AsText(data, size))) {
        return 0;
    }
    for (size_t i = 0; i < cache.infoList.size() && i < 4; ++i) {
        Clip& clip = cache.infoList[i];
        fuzz::Expect(cache.Find(clip.Name()) != nullptr, "every entry is found by its name");
        (void)clip.RelativePath();
        (void)clip.ClipNow(cache.Loader());
    }
    return 0;
}
