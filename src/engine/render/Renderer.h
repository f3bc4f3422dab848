#pragma once
// The 3D renderer: draws the loaded scene through the active Camera, then
// the UI pass over it. Needs a current OpenGL 3.3 core context for its whole
// life; the window backend (or a test context) owns that context.
#include <filesystem>
#include <memory>

namespace tw {
class Engine;
}

namespace tw::render {

class RendererImpl;

// What the renderer did, for tests and the benchmarks to read.
struct RenderStats {
    int levelShadowMaps = 0;  // times the level's shadow map was drawn
    int movingCasters = 0;    // shapes whose shadows the last frame drew over it
};

class Renderer {
public:
    Renderer(tw::Engine& engine, std::filesystem::path assetsDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the default framebuffer of the given size (in
    // pixels). GL errors are logged, never thrown.
    void Draw(int drawableWidth, int drawableHeight);
    const RenderStats& stats() const;

private:
    std::unique_ptr<RendererImpl> impl_;
    bool failureLogged_ = false;
};

}  // namespace tw::render
