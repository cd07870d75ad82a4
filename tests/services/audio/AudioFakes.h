#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "services/audio/AudioVolumeSettings.h"
#include "services/audio/SoundFileReader.h"

namespace glyphora {

/// Shipped files held in memory, counting the reads of each path.
class MemoryFileReader final : public SoundFileReader {
public:
    void Put(const std::string& path, std::string_view content) {
        files[path] = std::vector<uint8_t>(content.begin(), content.end());
    }

    FileReadResult Read(std::string_view relativePath) const override {
        ++reads[std::string(relativePath)];
        const auto found = files.find(std::string(relativePath));
        if (found == files.end()) {
            return {{}, "no such file"};
        }
        return {found->second, {}};
    }
    std::string Locate(std::string_view relativePath) const override {
        return "mem://" + std::string(relativePath);
    }

    int Reads(const std::string& path) const { return reads.contains(path) ? reads.at(path) : 0; }

private:
    std::map<std::string, std::vector<uint8_t>> files;
    mutable std::map<std::string, int> reads;
};

/// The player's volumes in memory, with the defaults of a new player.
class FakeVolumeSettings final : public AudioVolumeSettings {
public:
    float GetSFXVolume() const override { return sfxVolume; }
    void SetSFXVolume(float volume) override { sfxVolume = volume; }
    float GetMusicVolume() const override { return musicVolume; }

    SubscriptionId SubscribeMusicVolumeChanged(MusicVolumeHandler handler) override {
        handlers[++lastId] = std::move(handler);
        return lastId;
    }
    void UnsubscribeMusicVolumeChanged(SubscriptionId id) override { handlers.erase(id); }

    /// What the settings dialog's music slider does: store, then notify.
    void WriteMusicVolume(float volume) {
        musicVolume = volume;
        const auto snapshot = handlers;
        for (const auto& [id, handler] : snapshot) {
            handler(volume);
        }
    }
    size_t SubscriberCount() const { return handlers.size(); }

    float sfxVolume = 1.0f;
    float musicVolume = 0.6f;

private:
    std::map<SubscriptionId, MusicVolumeHandler> handlers;
    SubscriptionId lastId = 0;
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
