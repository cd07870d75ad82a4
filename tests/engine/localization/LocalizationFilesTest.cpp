/*
 * Checks the file reader that ReadFromAssetsFolder makes for localization tables. The fixture puts
 * two files under an assets folder and one beside it, then the tests call the returned reader with
 * relative paths. A read gives ok with the whole content, or a false ok with an error text and an
 * empty value.
 */
#include "engine/localization/LocalizationFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace glyphora {
namespace {

class AssetsFolderReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphora-l10n-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards.
        // If it fails, the assertion ends SetUp and the test body does not run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        outside = pattern;
        root = outside / "assets";
        std::filesystem::create_directories(root / "localization");
        Write(root / "localization" / "en.json", "{\"en\": true}");
        Write(root / "localization" / "empty.json", "");
        Write(outside / "secret.json", "outside");
    }
    void TearDown() override {
        // With an error_code a failed removal is reported there and not thrown out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(outside, ignored);
    }
    static void Write(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path outside;
    std::filesystem::path root;
};

TEST_F(AssetsFolderReaderTest, ReadsAFileUnderTheFolderWhole) {
    const LocalizationFileReader reader = ReadFromAssetsFolder(root);
    const LocalizationFileRead file = reader("localization/en.json");
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.value, "{\"en\": true}");
    // An empty file is a success with an empty value, so a caller must test ok and not the value.
    const LocalizationFileRead empty = reader("localization/empty.json");
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.value, "");
}

TEST_F(AssetsFolderReaderTest, RefusesPathsThatLeaveTheFolderAndMissingFiles) {
    const LocalizationFileReader reader = ReadFromAssetsFolder(root);
    const std::string absolute = (outside / "secret.json").string();
    // The 21 characters are the 20 of localization/en.json and a NUL, so a reader that stopped at
    // the NUL would find the real file. The last two paths name a folder and a file that does not
    // exist.
    for (const std::string& path :
         {absolute, std::string("../secret.json"), std::string("localization/../../secret.json"),
          std::string(""), std::string("localization/en.json\0x", 21), std::string("localization"),
          std::string("localization/fr.json")}) {
        const LocalizationFileRead file = reader(path);
        EXPECT_FALSE(file.ok) << path;
        EXPECT_FALSE(file.error.empty()) << path;
        EXPECT_TRUE(file.value.empty()) << path;
    }
}

}  // namespace
}  // namespace glyphora
