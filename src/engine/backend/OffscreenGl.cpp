/*
 * Sets up SDL video, a hidden window and a GL context in that order, stopping at the first failure
 * with SDL's message kept. Without a context ok() is false, and Swap and MakeCurrent do nothing.
 * The destructor undoes only the stages that were reached.
 */
#include "engine/backend/OffscreenGl.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace tw::backend {

OffscreenGl::OffscreenGl(Size size, int depthBits) {
    // Must come before SDL starts its video; the final 0 leaves a driver already set in the
    // environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    video_ = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Big enough for any screenshot size asked for; the frame uses a corner.
    window_ = SDL_CreateWindow("Tarnwick", 0, 0, std::max(size.width, 1), std::max(size.height, 1),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Applies to the current context, hence after MakeCurrent; 0 means a swap does not wait for
    // the display.
    SDL_GL_SetSwapInterval(0);
}

OffscreenGl::~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::Swap() {
    if (context_) SDL_GL_SwapWindow(window_);
}

bool OffscreenGl::MakeCurrent() { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

}  // namespace tw::backend
