#pragma once
// Draws every active canvas over the current OpenGL 3.3 framebuffer, in
// canvas sort order: images (sprites from Pictures, tint, fill amount,
// aspect), text through a FreeType glyph atlas, lists clipped by RectMask,
// each widget where its Transform moves, turns and scales it.
// Quads are batched into one vertex buffer per frame. Needs a current GL
// context for its whole life.
#include <filesystem>
#include <memory>

namespace tw {
class Engine;
}

namespace tw::render {

class UiRenderer {
public:
    // `assetsDir` is searched for fonts before the system's font folders.
    UiRenderer(tw::Engine& engine, std::filesystem::path assetsDir);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Drawable pixels of the framebuffer (HiDPI: not the window's points).
    void Draw(int drawableWidth, int drawableHeight);
    // Draw in two steps, for a renderer that folds a full-screen tint into
    // its last pass: Gather builds the frame's quads; TakeScreenTint then
    // hands over (and drops from the frame) a plain colour quad that covers
    // the whole screen under everything else, premultiplied rgb and alpha in
    // `rgba`; Submit draws what is left.
    void Gather(int drawableWidth, int drawableHeight);
    bool TakeScreenTint(float rgba[4]);
    void Submit(int drawableWidth, int drawableHeight);
    // Draw calls the last frame took (batches: one per sprite texture or
    // clip change).
    int lastDrawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw::render
