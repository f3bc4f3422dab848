#pragma once
// An OpenGL 3.3 core context on a hidden window, for tests and benchmarks
// that look at pixels: the engine's own offscreen context (SDL's offscreen
// driver, EGL on Mesa's llvmpipe), so it runs on machines with no screen.
// `ok()` is false (and `error()` says why) when no context can be made;
// callers skip rather than fail then.
#include <epoxy/gl.h>

#include <string>

#include "engine/backend/OffscreenGl.h"

namespace tw::test {

class GlTestContext {
public:
    explicit GlTestContext(int width = 320, int height = 200, int depthBits = 0)
        : width_(width), height_(height), gl_({width, height}, depthBits) {}

    bool ok() const { return gl_.ok(); }
    const std::string& error() const { return gl_.error(); }
    int width() const { return width_; }
    int height() const { return height_; }
    void Swap() { gl_.Swap(); }

private:
    int width_, height_;
    backend::OffscreenGl gl_;
};

}  // namespace tw::test
