#pragma once
// TEMPORARY stand-in for the renderer (being written on its own branch):
// the same interface, drawing only a clear colour. Removed when the real
// one lands.
#include <filesystem>

namespace tw {
class Engine;
}

namespace tw::render {

class Renderer {
public:
    Renderer(tw::Engine& engine, std::filesystem::path assetsDir);
    // Draws one frame into the current context's default framebuffer.
    void Draw(int drawableWidth, int drawableHeight);

private:
    tw::Engine& engine_;
};

}  // namespace tw::render
