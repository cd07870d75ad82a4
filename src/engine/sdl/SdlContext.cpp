/*
 * Starts the libraries for the first live context and stops them, in reverse order, with the last
 * one.
 */
#include "engine/sdl/SdlContext.h"

#include "engine/sdl/SdlHandles.h"

#include <SDL_image.h>

namespace glyphora {
namespace {

int liveContexts = 0;

}  // namespace

SdlContext::SdlContext(bool video) : video(video) {
    if (liveContexts == 0) {
        // Our own loop owns the process: no SDL signal handlers, no screensaver games.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(0) != 0) {
            throw SdlError("SDL_Init");
        }
        if (TTF_Init() != 0) {
            SDL_Quit();
            throw SdlError("TTF_Init");
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            TTF_Quit();
            SDL_Quit();
            throw SdlError("IMG_Init");
        }
    }
    // SDL counts the starts of a subsystem, so a video context can pair its own start with one
    // quit in the destructor.
    if (video && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (liveContexts == 0) {
            IMG_Quit();
            TTF_Quit();
            SDL_Quit();
        }
        throw SdlError("SDL video");
    }
    // Counted only after everything has started: a constructor that throws gets no destructor
    // call, so the failure paths above undo their own work.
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
