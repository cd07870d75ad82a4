/*
 * Checks how the settings JSON becomes a KVSettings object, both through Parse on plain text and
 * through the process-wide Instance that reads the package. Parse returns nothing and fills an
 * error string when the text is refused; fields that are absent keep their defaults. Instance
 * takes its bytes from the reader given to UsePackageReader, applies an overlay if one is set, and
 * keeps the result until the reader changes. Tests that use Instance therefore install their own
 * reader first, so they do not depend on the order in which they run.
 */
#include "config/KVSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/files/AssetsRoot.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

// The parse tests compare text built from this path and create nothing there.
const std::filesystem::path ROOT = "/opt/glyphora/assets";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with default settings instead of reading an empty optional.
KVSettings ParseOrFail(const std::string& json) {
    std::string error;
    auto settings = KVSettings::Parse(json, ROOT, error);
    EXPECT_TRUE(settings.has_value()) << error;
    return settings.value_or(KVSettings{});
}

TEST(KVSettingsTest, TheShippedSettingsLoadWithTheBundledFileAsRemoteSource) {
    const auto root = FindAssetsRoot();
    ASSERT_TRUE(root.has_value());
    KVSettings::UsePackageReader(PackageReader(*root));
    const KVSettings* settings = KVSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Compares addresses, not contents: a second read would give another object.
    EXPECT_EQ(KVSettings::Instance(), settings) << "read once and kept";

    EXPECT_EQ(settings->mainSceneName, "MainScene");
    EXPECT_FALSE(settings->overloadMainSceneName);
    EXPECT_FLOAT_EQ(settings->splashDelay, 3.0f);
    EXPECT_FALSE(settings->loadingTemplate.empty());
    const RemoteConfigSettings remote = settings->RemoteConfigServiceSettings();
    ASSERT_TRUE(remote.source.starts_with("file://"));
    const std::filesystem::path bundled = remote.source.substr(7);
    EXPECT_TRUE(bundled.is_absolute());
    // Compares the files on disk instead of the spelling, so a different but equal path passes.
    EXPECT_TRUE(std::filesystem::equivalent(bundled, *root / "remote-config" / "default.json"));
    EXPECT_EQ(remote.minimumFetchInterval, std::chrono::seconds(60));

    // Loops over pointers so that the strings are not copied into the list.
    for (const std::string* link :
         {&settings->universalGameUrl, &settings->androidGameUrl, &settings->iOSGameUrl,
          &settings->androidDeveloperUrl, &settings->iOSDeveloperUrl, &settings->privacyPolicyUrl,
          &settings->termsOfUseUrl}) {
        EXPECT_TRUE(link->starts_with("https://")) << *link;
    }
    EXPECT_TRUE(settings->funcServerUrlTemplate.starts_with("https://"));
    // The template has to end in its placeholder, which takes the last path segment.
    EXPECT_TRUE(settings->funcServerUrlTemplate.ends_with("/{0}"));
    EXPECT_NE(settings->supportEmail.find('@'), std::string::npos);
    EXPECT_EQ(settings->dailyLeaderboardId.size(), 18u);
    // The lambda takes unsigned char because isalnum is undefined for negative values other than
    // EOF, which a plain char can hold.
    EXPECT_TRUE(std::all_of(settings->dailyLeaderboardId.begin(), settings->dailyLeaderboardId.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0; }));
}

TEST(KVSettingsTest, MissingFieldsKeepTheirBuiltInDefaults) {
    const KVSettings settings = ParseOrFail("{}");
    EXPECT_EQ(settings.mainSceneName, "MainScene");
    EXPECT_FLOAT_EQ(settings.splashDelay, 3.0f);
    EXPECT_EQ(settings.bannerPosition, 0);
    EXPECT_EQ(settings.adConfigAndroid, KVSettings::EMPTY_AD_CONFIG);
    EXPECT_TRUE(settings.loadingTemplate.empty());
    // The remote source is resolved against the assets root even when the field is absent, so
    // callers get a full address and not an empty string.
    EXPECT_EQ(settings.remoteConfigSource, "file:///opt/glyphora/assets/remote-config/default.json");
}

TEST(KVSettingsTest, TypedFieldsAndTheAdRuleBookReadAsWritten) {
    // Adjacent literals are joined into one JSON object. The ad rules are written as a nested
    // object, not as quoted text.
    const KVSettings settings = ParseOrFail(
        R"({"overloadMainSceneName":true,"mainSceneName":"Other","splashDelay":1.5,"bannerPosition":-3,)"
        R"("bgBannerColor":{"r":0.5,"g":0.25,"b":1,"a":0.75},"useRealtimeDatabase":true,)"
        R"("remoteConfigMinimumFetchIntervalSeconds":0,)"
        R"("adConfigAndroid":{"placementRules":[{"placement":"game","interval":90}],"adUnitCeilings":[]}})");
    EXPECT_TRUE(settings.overloadMainSceneName);
    EXPECT_EQ(settings.mainSceneName, "Other");
    EXPECT_FLOAT_EQ(settings.splashDelay, 1.5f);
    EXPECT_EQ(settings.bannerPosition, -3);
    EXPECT_FLOAT_EQ(settings.bgBannerColor.g, 0.25f);
    EXPECT_FLOAT_EQ(settings.bgBannerColor.a, 0.75f);
    EXPECT_TRUE(settings.useRealtimeDatabase);
    // Zero is a valid interval and must not be taken for a missing value; a negative one is
    // refused in a later test.
    EXPECT_EQ(settings.remoteConfigMinimumFetchInterval, std::chrono::seconds(0));
    EXPECT_EQ(settings.adConfigAndroid,
              R"({"placementRules":[{"placement":"game","interval":90}],"adUnitCeilings":[]})")
        << "compact, in the file's member order";
}

TEST(KVSettingsTest, TheRemoteSourceIsAFileUnderTheAssetsRootAnAbsoluteFileOrAnHttpAddress) {
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"", "file:///opt/glyphora/assets/remote-config/default.json"},
        {"file://remote-config/staging.json", "file:///opt/glyphora/assets/remote-config/staging.json"},
        {"file:///srv/rc.json", "file:///srv/rc.json"},
        {"https://config.glyphora.example/rc.json", "https://config.glyphora.example/rc.json"},
    };
    for (const auto& [written, resolved] : sources) {
        EXPECT_EQ(ParseOrFail(R"({"remoteConfigSource":")" + written + R"("})").remoteConfigSource, resolved);
    }
    // Refused in turn for an empty path, a scheme that is not supported and no scheme at all.
    for (const char* refused : {"file://", "ftp://config.example/rc.json", "remote-config/default.json"}) {
        std::string error;
        EXPECT_FALSE(
            KVSettings::Parse(R"({"remoteConfigSource":")" + std::string(refused) + R"("})", ROOT, error))
            << refused;
        EXPECT_NE(error.find("remoteConfigSource"), std::string::npos);
    }
}

TEST(KVSettingsTest, AFieldOfAnotherTypeRefusesTheFileNamingTheFieldAndNeverItsValue) {
    // The values are pasted into the JSON as they stand, so text carries its own quotes.
    // 3000000000 is a whole number but exceeds the 32-bit maximum of 2147483647, and the first
    // colour is refused because its "a" is missing.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"splashDelay", R"("secret-3")"},
        {"bannerPosition", "1.5"},
        {"bannerPosition", "3000000000"},
        {"setColor", "1"},
        {"analyticsApiKey", R"(["secret-key"])"},
        {"privacyPolicyUrl", R"({"url":"https://secret.example"})"},
        {"adConfigAndroid", R"("{\"secret\":1}")"},
        {"bgBannerColor", R"({"r":1,"g":1,"b":1})"},
        {"bgBannerColor", R"({"r":1,"g":1,"b":1,"a":"secret"})"},
        {"remoteConfigMinimumFetchIntervalSeconds", "-1"},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(std::string(field) + " = " + value);
        std::string error;
        EXPECT_FALSE(KVSettings::Parse("{\"" + std::string(field) + "\":" + value + "}", ROOT, error));
        EXPECT_NE(error.find(field), std::string::npos) << error;
        // The text values contain the word "secret", so finding it in the message would mean that
        // a value had been copied into it.
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
    // The whole text has to be one complete object: empty input, an array, a bare string and a
    // truncated object all fail.
    for (const char* text : {"", "[]", "\"settings\"", "{\"mainSceneName\":"}) {
        std::string error;
        EXPECT_FALSE(KVSettings::Parse(text, ROOT, error)) << text;
    }
}

TEST(KVSettingsTest, AnUnknownFieldIsNamedInAWarningAndIgnored) {
    test::LogCapture log;
    // The misspelt key must not stop the correctly spelt one after it from being read.
    const KVSettings settings = ParseOrFail(R"({"mainSceneNmae":"secret-scene","mainSceneName":"Main2"})");
    EXPECT_EQ(settings.mainSceneName, "Main2");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "mainSceneNmae"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "secret-scene"));
}

TEST(KVSettingsTest, AMissingFileGivesNoInstanceAndTheServicesLogThatItIsNotFound) {
    test::LogCapture log;
    testing::TemporaryFolder folder;
    KVSettings::UsePackageReader(PackageReader(folder.Path()));

    // The folder is empty, so reading fails and the path is logged. The order of the next checks
    // matters: the general message has to be absent until InstanceOrLogMissing is called.
    EXPECT_EQ(KVSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings/Kelvane.json"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "The settings file is not found!"));
    EXPECT_EQ(KVSettings::InstanceOrLogMissing(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The settings file is not found!"));
}

TEST(KVSettingsTest, TheFileIsReadOnceForTheProcess) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "settings");
    testing::WriteBytes(folder.Path() / "settings" / "Kelvane.json", R"({"mainSceneName":"First"})");
    KVSettings::UsePackageReader(PackageReader(folder.Path()));
    ASSERT_NE(KVSettings::Instance(), nullptr);

    // Changes the file after the first read; seeing "Second" below would mean that it had been
    // read again.
    testing::WriteBytes(folder.Path() / "settings" / "Kelvane.json", R"({"mainSceneName":"Second"})");
    EXPECT_EQ(KVSettings::Instance()->mainSceneName, "First");
    // The default remote source follows the folder of the installed reader, not a fixed location.
    EXPECT_EQ(KVSettings::Instance()->remoteConfigSource,
              "file://" + (folder.Path() / "remote-config" / "default.json").string());
}

TEST(KVSettingsTest, ARunsOverlayReplacesFieldsAndMergesIntoObjectsUntilTheReaderChanges) {
    testing::TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "settings");
    testing::WriteBytes(
        folder.Path() / "settings" / "Kelvane.json",
        R"({"mainSceneName":"Asset","splashDelay":3,"simulatedAdNetwork":{"fillRate":0.9,"seed":4}})");
    KVSettings::UsePackageReader(PackageReader(folder.Path()));
    // Comes after UsePackageReader, since installing a reader discards the overlay, and before the
    // first Instance call, which does the reading.
    KVSettings::UseOverlay(R"({"splashDelay":0,"simulatedAdNetwork":{"fillRate":1.0}})");
    const KVSettings* settings = KVSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->mainSceneName, "Asset");
    EXPECT_FLOAT_EQ(settings->splashDelay, 0.0f);
    // Objects are merged member by member: fillRate changes from 0.9 to 1.0, while seed keeps the
    // 4 from the file. A plain field such as splashDelay is simply replaced.
    EXPECT_EQ(settings->simulatedAdNetwork, R"({"fillRate":1.0,"seed":4})");

    // An overlay has to be a complete JSON object; an array and a truncated text both throw.
    EXPECT_THROW(KVSettings::UseOverlay("[1, 2]"), std::invalid_argument);
    EXPECT_THROW(KVSettings::UseOverlay("{\"splashDelay\":"), std::invalid_argument);
    // A new reader is a new run: the overlay goes with the old one.
    KVSettings::UsePackageReader(PackageReader(folder.Path()));
    EXPECT_FLOAT_EQ(KVSettings::Instance()->splashDelay, 3.0f);
}

}  // namespace
}  // namespace glyphora
