#pragma once
// Reads back the default framebuffer and writes it as a PNG (top row
// first), for screenshots and for tests that look at frames.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tw::render {

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // bottom row first, as GL reads it
    // The pixel at (x, y) from the bottom-left corner.
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

Frame ReadFrame(int width, int height);
// False (and a logged line) when the file cannot be written.
bool WritePng(const Frame& frame, const std::filesystem::path& file);

}  // namespace tw::render
