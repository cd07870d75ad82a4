#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/event/Event.h"
#include "engine/files/PackageReader.h"
#include "engine/log/Log.h"
#include "platform/store/StoreTestSupport.h"
#include "services/audio/AudioVolumeSettings.h"

namespace glyphora {

/// Shipped files written into a scratch folder and read through the engine's PackageReader, as the game
/// reads them.
class ScratchAssets {
public:
    void Put(const std::string& path, std::string_view content) const {
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    /// Where the cache says it reads `path`.
    std::string Locate(std::string_view path) const { return (folder.Path() / path).string(); }
    const PackageReader& Reader() const { return reader; }

private:
    testing::TemporaryFolder folder;
    PackageReader reader{folder.Path()};
};

/// An engine on a manual clock with one node whose behaviour runs the audio routines, as the service
/// node does in the game.
class RoutineWorld {
public:
    /// Starts `routine` on the host and runs one frame.
    void Run(Routine routine) {
        host.StartRoutine(std::move(routine));
        engine.RunFrame();
    }

    ManualClock clock;
    Engine engine{clock};
    Behaviour& host = engine.GetWorld().CreateNode("Audio").AddBehaviour<test::Host>();
};

/// The player's volumes in memory, with the defaults of a new player.
class FakeVolumeSettings final : public AudioVolumeSettings {
public:
    float GetSFXVolume() const override { return sfxVolume; }
    void SetSFXVolume(float volume) override { sfxVolume = volume; }
    float GetMusicVolume() const override { return musicVolume; }

    Subscription SubscribeMusicVolumeChanged(MusicVolumeHandler handler) override {
        return musicVolumeChanged.Subscribe(std::move(handler));
    }

    /// What the settings dialog's music slider does: store, then notify.
    void WriteMusicVolume(float volume) {
        musicVolume = volume;
        musicVolumeChanged.Raise(volume);
    }
    size_t SubscriberCount() const { return musicVolumeChanged.HandlerCount(); }

    float sfxVolume = 1.0f;
    float musicVolume = 0.6f;

private:
    Event<float> musicVolumeChanged;
};

/// Collects the engine log's lines while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogLevel level) const {
        int count = 0;
        for (const auto& line : lines) {
            count += line.level == level ? 1 : 0;
        }
        return count;
    }
    bool Contains(LogLevel level, std::string_view text) const {
        for (const auto& line : lines) {
            if (line.level == level && line.text == text) {
                return true;
            }
        }
        return false;
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

}  // namespace glyphora
