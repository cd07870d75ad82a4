/*
 * Plays decoded clips on a fixed set of mixer channels: channel 0 for music, the rest for
 * one-shots. A shared session object stands for the open mixer; the device and its clips each hold
 * a reference, and the last one to go closes it. Open refuses a second device while that session
 * lives. To play, the device checks that the clip belongs to its session, starts the chunk on a
 * channel, and records the clip in that channel's voice so the samples outlast the playback.
 */
#include "engine/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/Decibels.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace glyphora {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;  // about 23 ms: short enough for a tap to feel immediate
constexpr int VOICE_COUNT = 16;
constexpr int MUSIC_CHANNEL = 0;
constexpr int ONE_SHOT_TAG = 1;

int MixerVolume(float gain) {
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
    return static_cast<int>(std::lround(ClampVolume(gain) * MIX_MAX_VOLUME));
}

}  // namespace

/// SDL's audio subsystem and SDL_mixer's output, open while a device or any of its clips lives.
class SdlMixerSession {
public:
    // Opens nothing itself: the audio subsystem, decoders and output must already be up, because
    // the destructor closes all three.
    SdlMixerSession() = default;
    ~SdlMixerSession() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlMixerSession(const SdlMixerSession&) = delete;
    SdlMixerSession& operator=(const SdlMixerSession&) = delete;

    // Held weakly so that this static does not keep the mixer open; it expires with the last
    // device or clip.
    static std::weak_ptr<SdlMixerSession>& Current() {
        static std::weak_ptr<SdlMixerSession> current;
        return current;
    }
};

namespace {

class SdlAudioClip final : public AudioClip {
public:
    SdlAudioClip(AudioType type, Mix_Chunk* chunk, std::shared_ptr<SdlMixerSession> session)
        : AudioClip(type), session(std::move(session)), chunk(chunk) {}
    ~SdlAudioClip() override { Mix_FreeChunk(chunk); }  // before `session` lets the mixer close

    Mix_Chunk* Chunk() const { return chunk; }
    // Serves only as an identity to compare with the device's session.
    const SdlMixerSession* Session() const { return session.get(); }

private:
    std::shared_ptr<SdlMixerSession> session;
    Mix_Chunk* chunk;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    // A clip that outlived its device still holds the session, so it blocks a new device too.
    if (!SdlMixerSession::Current().expired()) {
        Log::Warning("Sound is off for this device: another audio device is open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: no audio output (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Decoders load on demand; asking here only makes a missing one show in the log once, at start.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Mix_Init returns the decoders that are loaded, so the mask detects a partial success. A
    // missing decoder does not stop the device from opening.
    if ((Mix_Init(wanted) & wanted) != wanted) {
        Log::Warning(std::string("Audio: some decoders are unavailable (") + Mix_GetError() + ")");
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, CHUNK_SIZE) != 0) {
        Log::Warning(std::string("Sound is off: the audio device could not be opened (") + Mix_GetError() +
                     ")");
        // No session exists yet to clean up on destruction, so the earlier steps are undone by
        // hand.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto session = std::make_shared<SdlMixerSession>();
    SdlMixerSession::Current() = session;
    Mix_AllocateChannels(VOICE_COUNT);
    Mix_ReserveChannels(1);  // the music channel never takes a one-shot
    // Tags channels 1 to 15, which keeps the searches in PlayOneShot away from the music.
    Mix_GroupChannels(MUSIC_CHANNEL + 1, VOICE_COUNT - 1, ONE_SHOT_TAG);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(session)));
}

std::unique_ptr<AudioDevice> SdlAudioDevice::OpenOrSilent() {
    if (auto device = Open()) {
        return device;
    }
    return std::make_unique<SilentAudioDevice>();
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SdlMixerSession> session)
    : session(std::move(session)), voices(VOICE_COUNT) {
    Mix_Volume(MUSIC_CHANNEL, MixerVolume(musicVolume));
}

// Members are destroyed in reverse order of declaration, so the voices release their clips before
// the device gives up its own hold on the session.
SdlAudioDevice::~SdlAudioDevice() {
    // Silence first, then drop the voices' clips: a chunk must not be freed while a channel mixes it.
    Mix_HaltChannel(-1);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(std::span<const uint8_t> bytes, AudioType type) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the source even when decoding fails. Samples are decoded in full
    // here, so `bytes` need not outlive the call. Empty input yields a null source and takes the
    // same error path as bad data.
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Error("Audio clip could not be decoded (" + std::string(AudioTypeName(type)) +
                   "): " + Mix_GetError());
        return nullptr;
    }
    return std::make_shared<SdlAudioClip>(type, chunk, session);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClipFile(const std::filesystem::path& path, AudioType type) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Log::Error("Audio clip could not be loaded: " + path.string() + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    auto clip = std::make_shared<SdlAudioClip>(type, chunk, session);
    // A path ending in "tap.ogg" gives the name "tap".
    clip->SetName(path.stem().string());
    return clip;
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const std::shared_ptr<AudioClip>& clip) const {
    // The cast yields null both for a null clip and for a clip of another class, so one test
    // covers these and a foreign session.
    const auto* sdlClip = dynamic_cast<const SdlAudioClip*>(clip.get());
    if (sdlClip == nullptr || sdlClip->Session() != session.get()) {
        Log::Error(clip ? "Audio: the clip " + clip->Name() + " belongs to another device"
                        : std::string("Audio: asked to play a missing clip"));
        return nullptr;
    }
    return sdlClip->Chunk();
}

void SdlAudioDevice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, MixerGroupId group) {
    Mix_Chunk* chunk = ChunkOf(clip);
    // One-shots asked for during a pause are dropped, not queued for later.
    if (chunk == nullptr || paused) {
        return;
    }
    int channel = Mix_GroupAvailable(ONE_SHOT_TAG);
    if (channel < 0) {
        channel = Mix_GroupOldest(ONE_SHOT_TAG);  // a burst of taps cuts the oldest, never the newest
        if (channel < 0) {
            return;  // never -1 for all channels: that would halt the music too
        }
        Mix_HaltChannel(channel);
    }
    // The gain is set before the start so not one sample plays at the previous sound's gain.
    Mix_Volume(channel, MixerVolume(GroupGain(group)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        if (DebugLog::IsEnabled()) {
            DebugLog::Write(std::string("Audio: one-shot not played: ") + Mix_GetError());
        }
        return;
    }
    // Recorded only after the start, because overwriting the voice may free the previous clip's
    // chunk, which this channel has stopped playing by now. Until then a finished voice keeps its
    // clip.
    voices[static_cast<size_t>(channel)] = Voice{clip, group};
}

void SdlAudioDevice::SetGroupGain(MixerGroupId group, float gain) {
    const auto index = static_cast<size_t>(group);
    if (groupGains.size() <= index) {
        // Groups skipped over get full gain: setting group 3 first creates entries 0 to 3, with 0
        // to 2 at 1.
        groupGains.resize(index + 1, 1.0f);
    }
    groupGains[index] = ClampVolume(gain);
    // Starts past the music channel, whose voice carries a default group that could otherwise
    // match and override the music volume.
    for (int channel = MUSIC_CHANNEL + 1; channel < VOICE_COUNT; ++channel) {
        const Voice& voice = voices[static_cast<size_t>(channel)];
        // A voice keeps its clip after the sound ends, so the channel itself must be asked.
        // Mix_Playing also counts paused channels, so their gain is updated before they resume.
        if (voice.clip && voice.group == group && Mix_Playing(channel) != 0) {
            Mix_Volume(channel, MixerVolume(groupGains[index]));
        }
    }
}

float SdlAudioDevice::GroupGain(MixerGroupId group) const {
    const auto index = static_cast<size_t>(group);
    return index < groupGains.size() ? groupGains[index] : 1.0f;
}

void SdlAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    // A rejected clip leaves the current music playing.
    if (chunk == nullptr) {
        return;
    }
    Mix_HaltChannel(MUSIC_CHANNEL);
    Mix_Volume(MUSIC_CHANNEL, MixerVolume(musicVolume));
    // The argument counts repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(MUSIC_CHANNEL, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: music could not start: ") + Mix_GetError());
        return;
    }
    // The earlier pause does not cover a channel started since, so the new music is paused here
    // and waits for SetPaused(false).
    if (paused) {
        Mix_Pause(MUSIC_CHANNEL);
    }
    voices[MUSIC_CHANNEL] = Voice{clip, MixerGroupId{}};
}

void SdlAudioDevice::StopMusic() {
    // Halted before the voice lets go of the clip, whose chunk may be freed at that point.
    Mix_HaltChannel(MUSIC_CHANNEL);
    voices[MUSIC_CHANNEL] = Voice{};
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    musicVolume = ClampVolume(volume);
    Mix_Volume(MUSIC_CHANNEL, MixerVolume(musicVolume));
}

void SdlAudioDevice::SetPaused(bool value) {
    // The flag outlasts this call: PlayOneShot and PlayMusic read it for sounds requested during
    // the pause.
    paused = value;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool SdlAudioDevice::IsMusicPlaying() const {
    // Mix_Playing ignores pausing, so paused music still counts as playing.
    return Mix_Playing(MUSIC_CHANNEL) != 0;
}

}  // namespace glyphora
