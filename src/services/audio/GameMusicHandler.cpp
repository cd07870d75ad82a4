/*
 * Copies the stored music volume to the source, while the static setter reaches the source through
 * the registered handler and bypasses the settings.
 */
#include "services/audio/GameMusicHandler.h"

namespace glyphora {
namespace {

GameMusicHandler*& RegisteredHandler() {
    static GameMusicHandler* _instance = nullptr;
    return _instance;
}

}  // namespace

GameMusicHandler::GameMusicHandler(MusicSource& GameMusicAudioSource, AudioVolumeSettings& settings)
    : GameMusicAudioSource(GameMusicAudioSource), settings(settings) {
    if (RegisteredHandler() == nullptr) {
        RegisteredHandler() = this;
    }
    // Notifications come only after a write, so the volume already stored has to be applied here.
    GameMusicAudioSource.SetVolume(settings.GetMusicVolume());
}

GameMusicHandler::~GameMusicHandler() {
    if (RegisteredHandler() == this) {
        RegisteredHandler() = nullptr;
    }
}

// The callback captures `this`; the token is a member, so the subscription cannot outlive the
// handler.
void GameMusicHandler::OnEnable() {
    // Assigning over the token drops the earlier handler first.
    subscription = settings.SubscribeMusicVolumeChanged(
        [this](float volume) { GameMusicAudioSource.SetVolume(volume); });
}

void GameMusicHandler::SetTemporaryMusicVolume(float volume) {
    if (GameMusicHandler* handler = RegisteredHandler()) {
        handler->GameMusicAudioSource.SetVolume(volume);
    }
}

}  // namespace glyphora
