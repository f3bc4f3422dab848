#pragma once
// A GL 3.3 core context on a hidden window, for drawing without a screen.
// Uses SDL's offscreen video driver (EGL on Mesa) unless another is chosen.
#include <string>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace tw::backend {

class OffscreenGl {
public:
    // No depth or stencil by default: the renderer draws the world into its
    // own target, as in the window. `depthBits` gives the default
    // framebuffer a depth buffer for whatever draws into it directly.
    explicit OffscreenGl(Size size, int depthBits = 0);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    bool MakeCurrent();
    // Presents the hidden window's back buffer, as a windowed frame ends.
    void Swap();

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace tw::backend
