/*
 * Checks how the assets folder is located and how PackageReader reads files below it. The reader
 * tests share a fixture that builds a scratch tree with ordinary files, two links and one file
 * outside the root. They then ask for paths as text, as bytes or through a jar URL. Results are
 * values, not exceptions: ok tells success, and a refused path must come with an error text.
 */
#include "engine/files/PackageReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/AssetsRoot.h"

namespace glyphora {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs the
        // writable buffer that data() of a non-const string gives.
        std::string pattern = (fs::temp_directory_path() / "glyphora-files-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { fs::remove_all(path); }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void Write(const fs::path& relative, const std::string& content) const {
        // An ofstream does not create missing parent folders. Binary mode keeps the bytes as
        // given.
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative, std::ios::binary) << content;
    }

    fs::path path;
};

TEST(AssetsRoot, TheEnvironmentWinsThenTheBuildTreeThenTheInstallationThenTheCheckout) {
    const ScratchFolder scratch;
    const fs::path& s = scratch.path;
    for (const char* folder : {"build/bin", "build/assets", "prefix/bin", "prefix/share/glyphora",
                               "repo/build-dev/bin", "repo/assets", "bare/bin"}) {
        fs::create_directories(s / folder);
    }
    // The override is returned as given, ahead of the existing build/assets. An empty override
    // counts as unset.
    EXPECT_EQ(ResolveAssetsRoot(std::string("/opt/assets"), s / "build/bin"), fs::path("/opt/assets"));
    EXPECT_EQ(ResolveAssetsRoot(std::string(""), s / "build/bin"), s / "build/assets");
    EXPECT_EQ(ResolveAssetsRoot(std::nullopt, s / "build/bin"), s / "build/assets");
    EXPECT_EQ(ResolveAssetsRoot(std::nullopt, s / "prefix/bin"), s / "prefix/share/glyphora");
    // The checkout case looks two levels up from bin, to repo/assets beside build-dev. bare/bin
    // has no matching neighbour and an empty path gives no place to search from, so both answer
    // nullopt.
    EXPECT_EQ(ResolveAssetsRoot(std::nullopt, s / "repo/build-dev/bin"), s / "repo/assets");
    EXPECT_EQ(ResolveAssetsRoot(std::nullopt, s / "bare/bin"), std::nullopt);
    EXPECT_EQ(ResolveAssetsRoot(std::nullopt, fs::path()), std::nullopt);
}

TEST(AssetsRoot, TheExecutableFolderIsTheTestsOwn) {
    // Holds as long as the test binary keeps this name.
    EXPECT_TRUE(fs::exists(ExecutableDirectory() / "glyphora_engine_tests"));
}

class PackageReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.Write("assets/en/packs.json", "{\"packs\":[]}");
        // The explicit length 3 keeps the NUL; without it the string would end after the a.
        scratch.Write("assets/sounds.json", std::string("a\0b", 3));
        scratch.Write("secret.txt", "outside");
        fs::create_directories(scratch.path / "assets/empty");
        // leak.txt leads out of assets and must be refused, while english points to a folder
        // inside it and must work.
        fs::create_symlink(scratch.path / "secret.txt", scratch.path / "assets/leak.txt");
        fs::create_symlink(scratch.path / "assets/en", scratch.path / "assets/english");
    }

    // Declared before reader because members are built in this order and reader needs the path.
    // The assets folder itself appears later, in SetUp.
    ScratchFolder scratch;
    PackageReader reader{scratch.path / "assets"};
};

TEST_F(PackageReaderTest, ReadsAShippedFileAsTextOrBytes) {
    const TextResult text = reader.ReadText("en/packs.json");
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.value, "{\"packs\":[]}");
    const BytesResult bytes = reader.ReadBytes("sounds.json");
    ASSERT_TRUE(bytes.ok) << bytes.error;
    EXPECT_EQ(bytes.value, (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_TRUE(reader.ReadText("english/packs.json").ok);  // a link that stays inside is fine
    EXPECT_TRUE(reader.ReadText("./en//packs.json").ok);
}

TEST_F(PackageReaderTest, AMissingFileOrAFolderIsAnErrorResult) {
    const TextResult missing = reader.ReadText("en/missing.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "Asset not found: \"en/missing.txt\"");
    EXPECT_FALSE(reader.ReadBytes("empty").ok);
    EXPECT_FALSE(PackageReader(scratch.path / "nowhere").ReadText("en/packs.json").ok);
}

TEST_F(PackageReaderTest, NoPathReachesOutsideTheAssetsFolder) {
    for (const char* path : {"../secret.txt", "en/../../secret.txt", "..", "/etc/passwd", "leak.txt",
                             "en\\..\\..\\secret.txt", ""}) {
        const TextResult result = reader.ReadText(path);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_NE(result.value, "outside") << path;
        EXPECT_FALSE(result.error.empty()) << path;
    }
    // 13 characters, the NUL and 16 more make 30, so the whole string reaches the reader. Cut at
    // the NUL it would name the existing en/packs.json and succeed.
    EXPECT_FALSE(reader.ReadText(std::string("en/packs.json\0../../secret.txt", 30)).ok);
    // A ".." that would land back inside is refused all the same: no path climbs.
    EXPECT_FALSE(reader.ReadText("en/../en/packs.json").ok);
}

TEST_F(PackageReaderTest, TheStreamingAssetsUrlReadsTheSameFiles) {
    const TextResult viaUrl =
        reader.ReadUrlText("jar:file:///data/app/com.glyphora.apk!/assets/en/packs.json");
    ASSERT_TRUE(viaUrl.ok) << viaUrl.error;
    EXPECT_EQ(viaUrl.value, reader.ReadText("en/packs.json").value);
    EXPECT_EQ(PackageReader::RelativePathOfUrl("jar:file://x!/assets/de/game_words.txt"),
              "de/game_words.txt");

    // Without its assets prefix the second URL leaves /etc/passwd, an absolute path. The last
    // three have no assets part after an exclamation mark at all.
    for (const char* url : {"jar:file://x!/assets/../secret.txt", "jar:file://x!/assets//etc/passwd",
                            "jar:file://x!/assets/leak.txt", "file:///etc/passwd", "/etc/passwd",
                            "jar:file://x!/res/en/packs.json"}) {
        const BytesResult result = reader.ReadUrlBytes(url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

}  // namespace
}  // namespace glyphora
