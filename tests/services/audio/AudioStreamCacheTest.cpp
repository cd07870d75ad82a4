/*
 * Checks how the sound list is parsed, how its entries load and when a loaded clip stays in
 * memory. LoadAtStartUp reads sounds.json, fills infoList and, while the cache is switched on,
 * loads the listed sounds. Later requests go through an entry's GetFile routine, which hands over
 * the kept clip or reads the file again. The tests tell these apart by counting the log line that
 * announces a read. Static lookups go through the first cache constructed, so tests with a second
 * cache address that object directly.
 */
#include "services/audio/AudioStreamCache.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"
#include "services/audio/AudioFakes.h"

namespace glyphora {
namespace {

// One entry asks for caching and the other leaves the field out, so a single start-up covers both
// behaviours.
constexpr std::string_view LIST = R"([
    {"name": "tap", "Ext": "wav", "Type": 20, "Caching": true},
    {"name": "loop", "Ext": "ogg", "Type": 14}
])";

class AudioStreamCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Put("sounds.json", LIST);
        // The contents are stubs. The silent device accepts them, while an empty file counts as
        // undecodable.
        files.Put("sounds/tap.wav", "RIFF tap");
        files.Put("sounds/loop.ogg", "OggS loop");
    }

    // Runs the entry's GetFile routine and returns what it handed over.
    std::shared_ptr<AudioClip> GetFile(Clip& clip) {
        // The flag separates a callback that hands over no clip from a callback that never came.
        // World.Run advances a single frame, so the routine has to finish within it.
        std::shared_ptr<AudioClip> given;
        bool called = false;
        world.Run(clip.GetFile(cache.Loader(), [&](const std::shared_ptr<AudioClip>& loaded) {
            given = loaded;
            called = true;
        }));
        EXPECT_TRUE(called);
        return given;
    }

    void LoadAtStartUp() { world.Run(cache.LoadAtStartUp(world.host)); }
    void LoadAtStartUp(AudioStreamCache& other) { world.Run(other.LoadAtStartUp(world.host)); }

    // How often the file `path` was read: every read is announced in the log first.
    int Reads(std::string_view path) const {
        // The text must match the cache's message exactly. An attempt whose decoding fails later
        // is counted too.
        const std::string line = "AudioStreamCache. GetFile (loading audio): " + files.Locate(path);
        int reads = 0;
        for (const auto& logged : log.lines) {
            reads += logged.level == LogLevel::Info && logged.text == line ? 1 : 0;
        }
        return reads;
    }

    // The order of these members matters. The log comes first, so it captures the others'
    // construction and destruction. The cache needs the reader and the device, and the world comes
    // last so that its routines are gone before the cache they use.
    LogCapture log;
    ScratchAssets files;
    SilentAudioDevice device;
    AudioStreamCache cache{files.Reader(), device};
    RoutineWorld world;
};

// A null Caching counts as absent and gives false. A field the cache does not know, such as
// Volume, is ignored.
TEST_F(AudioStreamCacheTest, TheListReadsEveryFieldAndAnAbsentCachingIsFalse) {
    ASSERT_TRUE(cache.ParseList(R"([
        {"name": "a", "Ext": "mp3", "Type": 13},
        {"name": "b", "Ext": "ogg", "Type": 14, "Caching": true},
        {"name": "c", "Ext": "wav", "Type": 20, "Caching": false, "Volume": 0.5},
        {"name": "d", "Ext": "ogg", "Type": 14, "Caching": null}
    ])"));
    ASSERT_EQ(cache.infoList.size(), 4u);
    struct Expected {
        const char* name;
        const char* ext;
        int type;
        bool caching;
    };
    const Expected expected[] = {
        {"a", "mp3", 13, false}, {"b", "ogg", 14, true}, {"c", "wav", 20, false}, {"d", "ogg", 14, false}};
    for (size_t i = 0; i < 4; ++i) {
        const Clip& clip = cache.infoList[i];
        EXPECT_EQ(clip.Name(), expected[i].name);
        EXPECT_EQ(clip.Ext, expected[i].ext);
        EXPECT_EQ(clip.Type, expected[i].type);
        EXPECT_EQ(clip.Caching, expected[i].caching) << clip.name;
        EXPECT_FALSE(clip.isBuiltIn);
        EXPECT_FALSE(clip.IsCashed());
    }
}

// Parsing is all or nothing: in the list ending in 3 the first entry is valid, yet it must not be
// taken over. Missing fields, wrong types and a fractional Type are all refused.
TEST_F(AudioStreamCacheTest, AMalformedListLeavesTheListAsItWasAndLogsAnError) {
    ASSERT_TRUE(cache.ParseList(LIST));
    const char* malformed[] = {
        "not json",
        R"({"name": "a", "Ext": "ogg", "Type": 14})",
        R"([{"name": "a", "Ext": "ogg"}])",
        R"([{"name": "a", "Ext": "ogg", "Type": "14"}])",
        R"([{"name": "a", "Ext": "ogg", "Type": 14.5}])",
        R"([{"name": 7, "Ext": "ogg", "Type": 14}])",
        R"([{"name": "a", "Ext": "ogg", "Type": 14, "Caching": "yes"}])",
        R"([{"name": "a", "Ext": "ogg", "Type": 14}, 3])",
        R"([{"name": "a", "Ext": "ogg", "Type": 14},)",
    };
    for (const char* text : malformed) {
        // Counts lines of every level, so the checks below demand exactly one new line, and that
        // it is an error.
        const size_t errorsBefore = log.lines.size();
        EXPECT_FALSE(cache.ParseList(text)) << text;
        EXPECT_EQ(log.lines.size(), errorsBefore + 1) << text;
        EXPECT_EQ(log.lines.back().level, LogLevel::Error) << text;
        ASSERT_EQ(cache.infoList.size(), 2u) << text;
        EXPECT_EQ(cache.infoList[0].name, "tap") << text;
    }
}

TEST_F(AudioStreamCacheTest, ACachedWavEntryIsKeptAfterStartUp) {
    LoadAtStartUp();

    Clip* tap = AudioStreamCache::Get("tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->IsCashed());
    EXPECT_EQ(tap->Cache->Name(), "tap");
    EXPECT_EQ(tap->Cache->Type(), AudioType::Wav);
    // The index operator goes by position in the list and returns the kept clip, here that of the
    // first entry.
    EXPECT_EQ(cache[0], tap->Cache);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "AudioStreamCache. GetFile (loading audio): " + files.Locate("sounds/tap.wav")));

    EXPECT_EQ(GetFile(*tap), tap->Cache);  // handed from memory, not read again
    EXPECT_EQ(Reads("sounds/tap.wav"), 1);
}

// Start-up reads this sound as well but does not keep the clip, so asking for it costs a second
// read.
TEST_F(AudioStreamCacheTest, AnEntryWithoutCachingIsLoadedAtStartUpButLoadedAgainWhenAsked) {
    LoadAtStartUp();
    Clip* loop = AudioStreamCache::Get("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(Reads("sounds/loop.ogg"), 1);
    EXPECT_FALSE(loop->IsCashed());
    EXPECT_EQ(cache[1], nullptr);

    const auto clip = GetFile(*loop);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Type(), AudioType::OggVorbis);
    EXPECT_EQ(Reads("sounds/loop.ogg"), 2);
    // Three loads in total: tap and loop at start-up, then loop again on request.
    EXPECT_EQ(device.LoadCount(), 3);
    EXPECT_FALSE(loop->IsCashed());
}

// The switch stops the loading of sounds, not the reading of the list, so lookups still have
// entries to find.
TEST_F(AudioStreamCacheTest, WithCacheOffTheStartUpReadsTheListButNoSound) {
    cache.Cache = false;
    LoadAtStartUp();
    EXPECT_EQ(cache.infoList.size(), 2u);
    EXPECT_EQ(device.LoadCount(), 0);
}

TEST_F(AudioStreamCacheTest, AMissingListIsLoggedAndKeepsTheEarlierList) {
    ASSERT_TRUE(cache.ParseList(R"([{"name": "old", "Ext": "ogg", "Type": 14}])"));
    const ScratchAssets empty;
    // The fixture's cache is already the instance, so this one is checked through its own members
    // instead of the static lookup.
    AudioStreamCache other(empty.Reader(), device);
    other.infoList = cache.infoList;

    LoadAtStartUp(other);

    ASSERT_EQ(other.infoList.size(), 1u);
    EXPECT_EQ(other.infoList[0].name, "old");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while reading file: " + empty.Locate("sounds.json") +
                                                  ":\nAsset not found: \"sounds.json\""));
}

TEST_F(AudioStreamCacheTest, ASoundThatFailsToLoadHandsNoClipAndIsTriedAgainNextTime) {
    // Replaced before start-up, so the first load already meets the empty file.
    files.Put("sounds/tap.wav", "");  // read but undecodable
    LoadAtStartUp();
    Clip* tap = cache.Find("tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->IsCashed());
    EXPECT_EQ(GetFile(*tap), nullptr);
    // One read at start-up and one on request: a failed load leaves nothing behind, even for an
    // entry that asks for caching.
    EXPECT_EQ(Reads("sounds/tap.wav"), 2);

    // This entry is not in the list and has no file. GetFile works on it all the same, and the
    // callback still comes, without a clip.
    Clip missing("gone", "ogg", 14, true);
    EXPECT_EQ(GetFile(missing), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioStreamCache: " + files.Locate("sounds/gone.ogg") +
                                                  " not loaded: Asset not found: \"sounds/gone.ogg\""));
}

// The type code is checked before the file is touched: tap.wav exists, but it is not read and a
// single error is logged.
TEST_F(AudioStreamCacheTest, AnUnknownTypeCodeLoadsNothing) {
    Clip odd("tap", "wav", 7, true);
    EXPECT_EQ(GetFile(odd), nullptr);
    EXPECT_EQ(Reads("sounds/tap.wav"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Names are compared with case, so "Tap" is an entry of its own and "TAP" finds none. Of two
// entries with the same name, the earlier one wins.
TEST_F(AudioStreamCacheTest, LookupsFindTheFirstEntryOfANameAndNoneForOthers) {
    ASSERT_TRUE(cache.ParseList(R"([
        {"name": "tap", "Ext": "wav", "Type": 20},
        {"name": "tap", "Ext": "ogg", "Type": 14},
        {"name": "Tap", "Ext": "mp3", "Type": 13}
    ])"));
    ASSERT_NE(AudioStreamCache::Get("tap"), nullptr);
    EXPECT_EQ(AudioStreamCache::Get("tap")->Ext, "wav");
    EXPECT_EQ(AudioStreamCache::Get("Tap")->Ext, "mp3");
    EXPECT_EQ(AudioStreamCache::Get("TAP"), nullptr);
    EXPECT_EQ(AudioStreamCache::Get(""), nullptr);
    // Three entries have the indexes 0 to 2, so 3 is just past the end and gives null instead of
    // reading beyond the list.
    EXPECT_EQ(cache[3], nullptr);
}

// Neither making nor destroying a second cache may replace or clear the instance while the first
// one lives.
TEST_F(AudioStreamCacheTest, TheFirstCacheStaysTheInstanceUntilItGoes) {
    EXPECT_EQ(AudioStreamCache::Instance(), &cache);
    {
        AudioStreamCache second(files.Reader(), device);
        EXPECT_EQ(AudioStreamCache::Instance(), &cache);
    }
    EXPECT_EQ(AudioStreamCache::Instance(), &cache);
}

// Runs without the fixture, so no cache exists here. It also depends on earlier caches having
// cleared the instance when they were destroyed.
TEST(AudioStreamCacheInstance, WithoutACacheNothingIsFound) {
    EXPECT_EQ(AudioStreamCache::Instance(), nullptr);
    EXPECT_EQ(AudioStreamCache::Get("tap"), nullptr);
}

// The extension is removed once, and only when it equals the entry's own: "a.ogg.ogg" becomes
// "a.ogg" and "click.wav" with ogg stays whole. ".ogg" is kept because nothing would remain of the
// name. The path appends the extension again, giving sounds/click.wav.ogg for the latter mismatch.
TEST(AudioStreamCacheClip, AFileNameLosesOnlyItsOwnExtension) {
    struct Case {
        const char* fileName;
        const char* ext;
        const char* name;
    };
    for (const Case& c : {Case{"click.ogg", "ogg", "click"}, Case{"click", "ogg", "click"},
                          Case{"click.wav", "ogg", "click.wav"}, Case{"a.ogg.ogg", "ogg", "a.ogg"},
                          Case{".ogg", "ogg", ".ogg"}}) {
        const Clip clip(c.fileName, c.ext, 14, false);
        EXPECT_EQ(clip.name, c.name) << c.fileName;
        EXPECT_EQ(clip.RelativePath(), std::string("sounds/") + c.name + "." + c.ext);
    }
}

// An entry made from a clip counts as built in and holds that clip from the start; ClearCash drops
// it. An entry made from a file name keeps its clip through the same call.
TEST(AudioStreamCacheClip, OnlyABuiltInEntryForgetsItsClip) {
    SilentAudioDevice device;
    const uint8_t bytes[] = {1};
    auto audioClip = device.LoadClip(bytes, AudioType::Wav);
    audioClip->SetName("chime");

    Clip builtIn(audioClip, false);
    EXPECT_TRUE(builtIn.isBuiltIn);
    EXPECT_EQ(builtIn.Name(), "chime");
    EXPECT_TRUE(builtIn.IsCashed());
    builtIn.ClearCash();
    EXPECT_FALSE(builtIn.IsCashed());

    Clip file("chime", "wav", 20, true);
    file.Cache = audioClip;
    file.ClearCash();
    EXPECT_TRUE(file.IsCashed());
}

}  // namespace
}  // namespace glyphora
