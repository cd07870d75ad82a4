#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/ads/PromoPictureLoader.h"

namespace glyphora {

class HttpClient;
class PictureDecoder;
class Renderer;

/// Promo pictures from http(s) addresses, through the game's one HTTP client, or from local files
/// (file:///absolute/path, as a test configuration points at): at most MAX_PICTURE_BYTES, PNG or JPEG
/// only (by signature), a download given up after DOWNLOAD_TIMEOUT_SECONDS. A picture becomes the
/// renderer's sprite "promo/<n>". Other schemes fail without any transfer.
///
/// Completions run on the main thread: downloads from HttpClient::Poll, file reads and refusals through
/// the main-thread dispatcher. Everything handed in must outlive the loader; the loader must outlive
/// the client's pending completions (the composition root owns both for the process).
class PromoPictureDownloader final : public PromoPictureLoader {
public:
    static constexpr std::size_t MAX_PICTURE_BYTES = 2 * 1024 * 1024;
    static constexpr int64_t DOWNLOAD_TIMEOUT_SECONDS = 10;

    PromoPictureDownloader(HttpClient& http, const PictureDecoder& decoder, Renderer& renderer)
        : http(http), decoder(decoder), renderer(renderer) {}

    void Load(std::string_view address, Completion completion) override;

private:
    /// The completion's arguments for the bytes of a picture.
    void Finish(const std::string& bytes, const Completion& completion);
    static void Later(Completion completion, std::string error);

    HttpClient& http;
    const PictureDecoder& decoder;
    Renderer& renderer;
    uint64_t made = 0;
};

}  // namespace glyphora
