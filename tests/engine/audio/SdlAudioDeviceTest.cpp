/*
 * Runs the SDL device against real sound files and against SDL's own channel state, using an
 * output driver that needs no hardware. The fixture opens one device per test and sorts every log
 * line into infos or problems, so a test can demand that nothing went wrong or count exactly how
 * many errors were logged. Since only one device can be open at a time, the device and the clips
 * that keep the mixer alive have to be released before the next one opens.
 */
#include "engine/sdl/audio/SdlAudioDevice.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace glyphora {
namespace {

// Without GLYPHORA_ASSETS the path is relative, so the tests then have to run from the folder that
// contains assets.
std::filesystem::path SoundsFolder() {
    const char* assets = std::getenv("GLYPHORA_ASSETS");
    return std::filesystem::path(assets != nullptr ? assets : "assets") / "sounds";
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs on SDL's dummy output, which every machine has; skips only if SDL cannot start audio at all.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio starts, so this has to come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Anything that is not Info lands in problems, so a test that expects no problems also
        // fails on a warning.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Info ? infos : problems).emplace_back(line);
        });
        device = SdlAudioDevice::Open();
        if (!device) {
            GTEST_SKIP() << "SDL audio is unavailable here: " << (problems.empty() ? "" : problems.back());
        }
    }
    void TearDown() override {
        // The device closes while the sink is still set, so its last log lines have somewhere to
        // go. The sink holds a pointer to this fixture and must be gone before the fixture is.
        // After a skipped SetUp the device is null and the reset does nothing.
        device.reset();
        Log::SetSink({});
    }

    std::vector<std::string> infos;
    std::vector<std::string> problems;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, LoadsAShippedClipAndPlaysItAsASoundAndAsMusic) {
    const auto clip = device->LoadClipFile(SoundsFolder() / "click.ogg", AudioType::OggVorbis);
    ASSERT_NE(clip, nullptr) << (problems.empty() ? "" : problems.back());
    // The name is the file name without folder or extension.
    EXPECT_EQ(clip->Name(), "click");

    device->SetGroupGain(MixerGroupId{2}, 0.5f);
    device->PlayOneShot(clip, MixerGroupId{2});
    device->SetMusicVolume(0.6f);
    device->PlayMusic(clip, true);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->IsMusicPlaying());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SdlAudioDeviceTest, EveryShippedSoundDecodesFromItsBytes) {
    int decoded = 0;
    // Each entry is decoded as Ogg Vorbis, so a file of another kind in this folder fails the
    // test.
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
        const auto bytes = ReadFile(entry.path());
        EXPECT_NE(device->LoadClip(bytes, AudioType::OggVorbis), nullptr) << entry.path();
        ++decoded;
    }
    // An empty folder would otherwise pass without decoding anything.
    EXPECT_GT(decoded, 0) << "no sounds in " << SoundsFolder();
}

TEST_F(SdlAudioDeviceTest, BytesThatAreNoSoundMakeNoClipAndALoggedError) {
    const std::vector<uint8_t> text(100, 'x');
    EXPECT_EQ(device->LoadClip(text, AudioType::Wav), nullptr);
    EXPECT_EQ(device->LoadClip({}, AudioType::Wav), nullptr);
    EXPECT_EQ(device->LoadClipFile(SoundsFolder() / "no_such_sound.ogg", AudioType::OggVorbis), nullptr);
    // One for each of the three refused loads: wrong content, no bytes, no file.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(SdlAudioDeviceTest, AClipOfAnotherDeviceIsRefusedWithoutHarm) {
    SilentAudioDevice silent;
    const uint8_t bytes[] = {1};
    const auto foreign = silent.LoadClip(bytes, AudioType::Wav);
    // The clip comes from another device class and the next call passes null; each is logged once
    // and starts nothing.
    device->PlayOneShot(foreign, MixerGroupId{0});
    device->PlayMusic(nullptr, true);
    EXPECT_FALSE(device->IsMusicPlaying());
    EXPECT_EQ(problems.size(), 2u);
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceOpensAtATimeAndAClipMayOutliveIt) {
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);

    auto clip = device->LoadClipFile(SoundsFolder() / "select.ogg", AudioType::OggVorbis);
    ASSERT_NE(clip, nullptr);
    device->PlayOneShot(clip, MixerGroupId{0});
    device.reset();
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);  // the clip still holds the mixer

    // Dropping the last holder lets the mixer close, and only then can a device open again.
    clip.reset();
    device = SdlAudioDevice::Open();
    EXPECT_NE(device, nullptr);
}

TEST_F(SdlAudioDeviceTest, ABurstOfSoundsBeyondTheVoicesNeverCutsTheMusic) {
    const auto music = device->LoadClipFile(SoundsFolder() / "music.ogg", AudioType::OggVorbis);
    const auto clip = device->LoadClipFile(SoundsFolder() / "title.ogg", AudioType::OggVorbis);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(clip, nullptr);
    device->PlayMusic(music, true);
    // Neither a stopped track nor a logged problem may come of the burst; i % 3 spreads it over
    // groups 0, 1 and 2.
    for (int i = 0; i < 40; ++i) {
        device->PlayOneShot(clip, MixerGroupId{i % 3});
    }
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SdlAudioDeviceTest, PausedAudioHoldsTheMusicDropsNewSoundsAndResumesWhereItWas) {
    const auto music = device->LoadClipFile(SoundsFolder() / "music.ogg", AudioType::OggVorbis);
    const auto clip = device->LoadClipFile(SoundsFolder() / "click.ogg", AudioType::OggVorbis);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(clip, nullptr);
    device->PlayMusic(music, true);
    device->SetPaused(true);
    EXPECT_TRUE(device->IsPaused());
    // The music is the only thing started so far and it sits on channel 0, so this reads the
    // music's own paused state.
    EXPECT_NE(Mix_Paused(0), 0);
    // A sound asked for under the ad is not heard later; music restarted then waits paused.
    device->PlayOneShot(clip, MixerGroupId{0});
    // With -1 SDL counts all active channels, paused ones included. The result 1 is the held music
    // alone, so the sound took no channel.
    EXPECT_EQ(Mix_Playing(-1), 1);
    device->PlayMusic(music, true);
    EXPECT_NE(Mix_Paused(0), 0);
    EXPECT_TRUE(device->IsMusicPlaying());

    device->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    device->PlayOneShot(clip, MixerGroupId{0});
    // The music plus the new sound: after resuming, sounds are accepted again.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST(SdlAudioDeviceFallback, WithoutAnOutputTheGameGetsASilentDeviceAndOneWarning) {
    // The variable stays set for the whole process; the fixture above sets its own value in SetUp,
    // so the order of the tests does not matter.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> warnings;
    Log::SetSink([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    const auto device = SdlAudioDevice::OpenOrSilent();
    // The sink refers to a local vector, so it is removed before the test returns.
    Log::SetSink({});
    EXPECT_NE(dynamic_cast<SilentAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace glyphora
