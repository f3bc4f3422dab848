#pragma once
// Reads back what the UI renderer drew, for tests that look at pixels.
// With TW_UI_PNG set to a folder, every capture is also written there as
// PNG, to look at.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ui/UiRenderer.h"

namespace tw::test {

void WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgbaTopFirst);

struct Pixels;
struct Backdrop {
    float r = 0, g = 0, b = 0;
};
// Draws the engine's canvases over `backdrop` (black unless told) into the
// current context's framebuffer at w x h and reads them back; written as
// `name`.png into TW_UI_PNG's folder when that is set.
Pixels CaptureUi(render::UiRenderer& ui, const std::string& name, int w, int h, Backdrop backdrop = {});

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    const std::uint8_t* At(int x, int y) const {  // y from the top
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // A pixel counts as ink when any channel rises above the black
    // background by more than `threshold`.
    bool Ink(int x, int y, int threshold = 60) const {
        const auto* p = At(x, y);
        return p[0] > threshold || p[1] > threshold || p[2] > threshold;
    }
    // The bounding box of ink: {x0, y0, x1, y1} inclusive, y from the top;
    // x0 > x1 when there is none.
    struct Box {
        int x0, y0, x1, y1;
        bool empty() const { return x0 > x1; }
    };
    Box InkBox(int threshold = 60) const {
        Box b{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!Ink(x, y, threshold)) continue;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
        return b;
    }
    int CountInk(int x0, int y0, int x1, int y1, int threshold = 60) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += Ink(x, y, threshold) ? 1 : 0;
        return n;
    }
};

}  // namespace tw::test
