/*
 * Turns a picture's address into a renderer sprite. Load chooses by scheme: web addresses go to
 * the HTTP client, file addresses are read at once, and others are refused. Both sources meet in
 * Finish, which checks the bytes, decodes them, creates the sprite and calls the completion.
 * Results already known inside Load are posted to the main-thread dispatcher, which keeps the
 * completion from running within that call.
 */
#include "services/ads/PromoPictureDownloader.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/dispatch/MainThreadDispatcher.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "platform/http/HttpClient.h"

namespace glyphora {
namespace {

constexpr std::string_view FILE_PREFIX = "file://";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower =
            static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

/// The file's bytes when it holds at most `limit` of them; none when it cannot be read or is longer.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // One byte more than allowed is asked for: a file of exactly `limit` bytes passes, while a
    // longer one gives a count of limit + 1 and is refused without reading the rest.
    std::string bytes(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto count = static_cast<std::size_t>(file.gcount());
    if (count > limit) {
        return std::nullopt;
    }
    bytes.resize(count);
    return bytes;
}

}  // namespace

void PromoPictureDownloader::Later(Completion completion, std::string error) {
    MainThreadDispatcher::Enqueue(
        [completion = std::move(completion), error = std::move(error)] { completion(std::nullopt, error); });
}

void PromoPictureDownloader::Load(std::string_view address, Completion completion) {
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://")) {
        HttpRequest request{std::string(address), {}};
        // Connecting may use up half of the whole allowance, 5 of the 10 seconds.
        request.limits.connectTimeout = std::chrono::seconds(DOWNLOAD_TIMEOUT_SECONDS / 2);
        request.limits.totalTimeout = std::chrono::seconds(DOWNLOAD_TIMEOUT_SECONDS);
        request.limits.maxBodyBytes = MAX_PICTURE_BYTES;
        http.Get(std::move(request), [this, completion = std::move(completion)](HttpResponse response) {
            if (!response.Succeeded()) {
                completion(std::nullopt,
                           "Promo picture download failed: " +
                               (response.errorText.empty() ? "HTTP status " + std::to_string(response.status)
                                                           : response.errorText));
                return;
            }
            Finish(response.body, completion);
        });
        return;
    }
    if (StartsWithNoCase(address, FILE_PREFIX)) {
        // Only an absolute path with no host: "file:///…".
        const std::string path(address.substr(FILE_PREFIX.size()));
        if (!path.starts_with('/')) {
            Later(std::move(completion), "Promo picture file address has a host or a relative path");
            return;
        }
        const std::optional<std::string> bytes = ReadSmallFile(path, MAX_PICTURE_BYTES);
        if (!bytes) {
            Later(std::move(completion), "Promo picture file cannot be read or is too large");
            return;
        }
        MainThreadDispatcher::Enqueue(
            [this, bytes = *bytes, completion = std::move(completion)] { Finish(bytes, completion); });
        return;
    }
    Later(std::move(completion), "Promo picture address is not http, https or file");
}

// Calls the completion directly, so it must itself run from a deferred callback. The signature
// check comes first, so that other formats do not reach the decoder.
void PromoPictureDownloader::Finish(const std::string& bytes, const Completion& completion) {
    if (!IsPngOrJpeg(bytes)) {
        completion(std::nullopt, "Promo picture is not a PNG or JPEG file");
        return;
    }
    const std::optional<PixelBuffer> pixels = decoder.Decode(bytes);
    if (!pixels) {
        completion(std::nullopt, "Promo picture cannot be decoded");
        return;
    }
    // The counter rises even when the sprite cannot be created, so a name is not used twice by one
    // loader; the first is "promo/1".
    const SpriteId sprite = renderer.CreateSprite("promo/" + std::to_string(++made), *pixels);
    if (sprite == SpriteId{}) {
        completion(std::nullopt, "Promo picture cannot be made a sprite");
        return;
    }
    completion(PromoPicture{sprite, {static_cast<float>(pixels->width), static_cast<float>(pixels->height)}},
               {});
}

}  // namespace glyphora
