// PNG output for looking at what a pixel test drew.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "UiPixels.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace tw::test {

// Rows must be packed without gaps: the stride is exactly w * 4 bytes.
void WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgbaTopFirst) {
    stbi_write_png(path.c_str(), w, h, 4, rgbaTopFirst.data(), w * 4);
}

Pixels CaptureUi(render::UiRenderer& ui, const std::string& name, int w, int h, Backdrop backdrop) {
    glViewport(0, 0, w, h);
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(w, h);
    Pixels p;
    p.width = w;
    p.height = h;
    // OpenGL returns the bottom row first, so the rows are turned over below: with h = 3, row 0 of
    // the result is row 2 of `up`. RGBA rows are multiples of four bytes, so the default pack
    // alignment adds no padding.
    std::vector<std::uint8_t> up(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    p.rgba.resize(up.size());
    for (int y = 0; y < h; ++y) {
        std::copy_n(&up[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<std::size_t>(w) * 4,
                    &p.rgba[static_cast<std::size_t>(y) * w * 4]);
    }
    // The folder has to exist already; the result of writing is not checked, so a failed write
    // does not fail the test.
    if (const char* dir = std::getenv("TW_UI_PNG")) WritePng(std::string(dir) + "/" + name + ".png", w, h, p.rgba);
    return p;
}

}  // namespace tw::test
