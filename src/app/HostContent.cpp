/*
 * Registers the recipe for the host object: its manager, the music volume handler and a private
 * behaviour that loads the audio when it starts.
 */
#include "app/HostContent.h"

#include <string>

#include "app/loading/HostManager.h"
#include "engine/audio/MusicSource.h"
#include "engine/node/Node.h"
#include "engine/node/TemplateRegistry.h"
#include "services/audio/AudioStreamCache.h"
#include "services/audio/GameMusicHandler.h"
#include "services/audio/GameSounds.h"

namespace glyphora {
namespace {

// Loads the sound list and its clips, registers the effects, then starts the music loop.
class AudioStartUp final : public Behaviour {
public:
    explicit AudioStartUp(HostParts parts) : parts(parts) {}

protected:
    void Start() override { StartRoutine(Load()); }

private:
    Routine Load() {
        // The effects and the music are both set up from this cache, so neither may come before
        // the load.
        co_await parts.audioCache.LoadAtStartUp(*this);
        GameSounds::RegisterEffects(parts.audioCache, parts.mixer, parts.sounds);
        if (GameSounds::LoadMusic(parts.audioCache, parts.music)) {
            parts.music.Play();
        }
    }

    HostParts parts;
};

}  // namespace

void RegisterHostTemplate(TemplateRegistry& templates, HostParts parts) {
    // The copy of parts holds references, so a host built later still uses the caller's own
    // objects.
    templates.Register(std::string(HostManager::TEMPLATE_NAME), [parts](Node& host) {
        host.AddBehaviour<HostManager>();
        host.AddBehaviour<GameMusicHandler>(parts.music, parts.volumes);
        host.AddBehaviour<AudioStartUp>(parts);
    });
}

}  // namespace glyphora
