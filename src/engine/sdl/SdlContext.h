#pragma once

namespace glyphora {

/// Keeps SDL, SDL_ttf and SDL_image (PNG) initialised while it lives; with `video` also SDL's video and
/// event subsystems, which a window needs (an offscreen software target does not). Contexts nest: the
/// libraries are shut down when the last one goes. Main thread only. Throws SdlError when a library
/// cannot start (for video: no display).
class SdlContext {
public:
    explicit SdlContext(bool video);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    bool video;
};

}  // namespace glyphora
