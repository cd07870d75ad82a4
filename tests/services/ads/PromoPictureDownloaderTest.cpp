/*
 * Loads promo pictures over a loopback HTTP server and from local files, and checks both the
 * sprite that results and the reason given on failure. LoadFrom starts a load, then polls the
 * client and runs frames until the callback has answered, since answers must never arrive inside
 * Load itself. The decoder keeps what it was given, which shows whether bad data was turned away
 * before decoding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/dispatch/MainThreadDispatcher.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/render/PictureDecoder.h"
#include "platform/http/HttpClient.h"
#include "platform/http/LoopbackHttpServer.h"
#include "services/ads/PromoPictureDownloader.h"

namespace glyphora {
namespace {

// The length of 8 belongs to the first literal alone. IsPngOrJpeg accepts these opening bytes, and
// what follows is no real picture, which is enough because FakeDecoder doesn't look further.
const std::string PNG = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// Decodes any PNG- or JPEG-looking bytes into a 4 × 2 picture and keeps what it was given.
class FakeDecoder : public PictureDecoder {
public:
    std::optional<PixelBuffer> Decode(std::string_view encoded) const override {
        // Recorded before the check, so an empty list proves that Decode was not called at all,
        // not merely that it refused the data.
        given.emplace_back(encoded);
        if (!IsPngOrJpeg(encoded)) {
            return std::nullopt;
        }
        return PixelBuffer(4, 2, Color{1, 2, 3, 255});
    }
    // Mutable because Decode is const in the interface but has to record its input.
    mutable std::vector<std::string> given;
};

class PromoPictureDownloaderTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The dispatcher is shared static state, so it is cleared first and then put into this
        // test's world, where the frames can drive it.
        MainThreadDispatcher::ResetForTests();
        Node& node = world.CreateNode("Dispatcher");
        node.AddBehaviour<MainThreadDispatcher>();
    }
    void TearDown() override { MainThreadDispatcher::ResetForTests(); }

    struct Outcome {
        bool done = false;
        std::optional<PromoPicture> picture;
        std::string error;
    };

    // Loads `address` and runs frames (with the client's hand-back) until it has answered.
    Outcome LoadFrom(const std::string& address) {
        Outcome outcome;
        loader.Load(address, [&](std::optional<PromoPicture> picture, std::string error) {
            outcome.done = true;
            outcome.picture = picture;
            outcome.error = std::move(error);
        });
        // Even an address refused at once must be answered later, so callers never have to cope
        // with a callback running inside their own call.
        EXPECT_FALSE(outcome.done) << "answered inside Load";
        // The limit turns a load that never answers into a failed expectation instead of an
        // endless loop.
        for (int frame = 0; frame < 20000 && !outcome.done; ++frame) {
            http.Poll();
            engine.RunFrame();
            // Lets other threads run between frames, so that waiting for the download doesn't use
            // up the limit too quickly.
            std::this_thread::yield();
        }
        EXPECT_TRUE(outcome.done);
        return outcome;
    }

    testing::LoopbackHttpServer server;
    HttpClient http;
    FakeDecoder decoder;
    RecordingRenderer renderer;
    // Declared last because it is built from the three members above; it is also destroyed before
    // them.
    PromoPictureDownloader loader{http, decoder, renderer};
};

TEST_F(PromoPictureDownloaderTest, AWebPictureBecomesASpriteOfItsSize) {
    server.Route("/a.png", testing::CannedResponse(200, PNG));
    const Outcome outcome = LoadFrom(server.Url("/a.png"));
    ASSERT_TRUE(outcome.picture) << outcome.error;
    // The size comes from the decoded pixels, which FakeDecoder always makes 4 × 2, whatever the
    // bytes were.
    EXPECT_EQ(outcome.picture->size, (Vec2{4.0f, 2.0f}));
    ASSERT_NE(renderer.SpritePixels(outcome.picture->sprite), nullptr);
    EXPECT_EQ(decoder.given, std::vector<std::string>{PNG});
}

TEST_F(PromoPictureDownloaderTest, BadAnswersAndOtherSchemesFailWithAReason) {
    server.Route("/page.html", testing::CannedResponse(200, "<html>not a picture</html>"));
    server.Route("/missing.png", testing::CannedResponse(404, "gone"));
    // The body is the 25 bytes of PNG longer than the limit, and it starts like a valid picture,
    // so its size is the only reason to refuse it.
    server.Route("/huge.png", testing::CannedResponse(
                                  200, PNG + std::string(PromoPictureDownloader::MAX_PICTURE_BYTES, 'x')));
    struct Case {
        std::string address;
        std::string error;
    };
    // Errors are compared by a part of their text, so the wording around these words may change.
    // Three slashes after "file:" mean no host and an absolute path; with two, the first part is
    // taken for a host and refused.
    const std::vector<Case> cases = {
        {server.Url("/page.html"), "not a PNG or JPEG"},
        {server.Url("/missing.png"), "download failed"},
        {server.Url("/huge.png"), "download failed"},
        {"ftp://example.com/a.png", "not http, https or file"},
        {"javascript:alert(1)", "not http, https or file"},
        {"file://host/a.png", "host or a relative path"},
        {"file:///no/such/picture.png", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const Outcome outcome = LoadFrom(c.address);
        EXPECT_FALSE(outcome.picture);
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
    }
    // Not even the web page that arrived complete got as far as the decoder; the downloader checks
    // the kind of data itself.
    EXPECT_TRUE(decoder.given.empty());
}

TEST_F(PromoPictureDownloaderTest, ALocalFileIsReadWithinTheSizeLimit) {
    // The seed and the fixture's address go into the folder name to keep it apart from folders of
    // other runs.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("glyphora-promo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder / "small.png", std::ios::binary) << PNG;
    std::ofstream(folder / "large.png", std::ios::binary)
        << PNG << std::string(PromoPictureDownloader::MAX_PICTURE_BYTES, 'x');

    EXPECT_TRUE(LoadFrom("file://" + (folder / "small.png").string()).picture);
    const Outcome large = LoadFrom("file://" + (folder / "large.png").string());
    // The checks here are EXPECT and not ASSERT, so a failing one still lets the folder be removed
    // below.
    EXPECT_FALSE(large.picture);
    EXPECT_NE(large.error.find("too large"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace glyphora
