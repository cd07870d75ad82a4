#pragma once

namespace glyphora {

class AudioMixer;
class AudioStreamCache;
class AudioVolumeSettings;
class MusicSource;
class SoundPlayer;
class TemplateRegistry;

/// What the host object's managers play through; every part must outlive the registry.
struct HostParts {
    AudioStreamCache& audioCache;
    AudioMixer& mixer;
    SoundPlayer& sounds;
    MusicSource& music;
    AudioVolumeSettings& volumes;
};

/// Registers the host object's template (HostManager::TEMPLATE_NAME): the host itself, the music volume
/// handler, and the start-up load of the sounds that then starts the music.
void RegisterHostTemplate(TemplateRegistry& templates, HostParts parts);

}  // namespace glyphora
