/*
 * Copies the default framebuffer into memory and saves such a copy as a PNG, turning GL's
 * bottom-up rows over on the way out.
 */
#include "engine/render/FrameCapture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace tw::render {

// Needs a current GL context, and leaves the read framebuffer bound to 0 and the pack alignment at
// 1.
Frame ReadFrame(int width, int height) {
    Frame f;
    f.width = width;
    f.height = height;
    f.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
    return f;
}

bool WritePng(const Frame& frame, const std::filesystem::path& file) {
    const int stride = frame.width * 4;
    // GL's rows run bottom-up; a PNG's top-down.
    const std::uint8_t* last = frame.rgba.data() + static_cast<std::size_t>(frame.height - 1) * static_cast<std::size_t>(stride);
    // This setting is global to the image writer; were it on, the rows reversed below would be
    // turned back upside down.
    stbi_flip_vertically_on_write(0);
    std::vector<std::uint8_t> rows(frame.rgba.size());
    // With a height of 3, output row 0 comes from source row 2 and row 2 from source row 0.
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(last - static_cast<std::ptrdiff_t>(y) * stride, stride,
                    rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
    }
    // Forces every pixel opaque, so alpha left by drawing cannot make the picture see-through.
    // Only the copy changes, not the frame.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    if (!stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, rows.data(), stride)) {
        Log::Error("screenshot: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace tw::render
