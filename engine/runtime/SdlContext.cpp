/*
 * Starts SDL's subsystems in the constructor, retrying once with the dummy driver if a windowed
 * start fails, and stops the same ones in the destructor.
 */
#include "engine/runtime/SdlContext.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {

SdlContext::SdlContext(bool headless, uint32_t extraFlags) {
    if (headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    flags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS | extraFlags;
    if (SDL_InitSubSystem(flags_) == 0) {
        ok_ = true;
        return;
    }
    // Copied at once, because later SDL calls can replace the message. It stays set even if the
    // retry succeeds, so ok_ alone tells the outcome.
    error_ = SDL_GetError();
    // Without a display a windowed run can still go on headless.
    if (!headless) {
        Log::warning("No display (" + error_ + "); running without a window");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(flags_) == 0) {
            ok_ = true;
            return;
        }
        error_ = SDL_GetError();
    }
    flags_ = 0;
}

SdlContext::~SdlContext() {
    // Only a successful start is undone.
    if (ok_)
        SDL_QuitSubSystem(flags_);
}

std::string SdlContext::videoDriver() const {
    const char* name = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

}  // namespace engine
