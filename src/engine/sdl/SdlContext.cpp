#include "engine/sdl/SdlContext.h"

#include "engine/sdl/SdlHandles.h"

#include <SDL_image.h>

namespace glyphora {
namespace {

int liveContexts = 0;

}  // namespace

SdlContext::SdlContext(bool video) : video(video) {
    if (liveContexts == 0) {
        // The game decides what a signal does; SDL must not turn SIGINT into a quit event behind it.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(0) != 0) {
            throw SdlError("SDL_Init");
        }
        // Each error is taken before shutting down, which clears SDL's message.
        if (TTF_Init() != 0) {
            const SdlError error("TTF_Init");
            SDL_Quit();
            throw error;
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            const SdlError error("IMG_Init");
            TTF_Quit();
            SDL_Quit();
            throw error;
        }
    }
    if (video && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const SdlError error("SDL video");
        if (liveContexts == 0) {
            IMG_Quit();
            TTF_Quit();
            SDL_Quit();
        }
        throw error;
    }
    ++liveContexts;
}

SdlContext::~SdlContext() {
    if (video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (--liveContexts == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace glyphora
