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

namespace tw::test {

void WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgbaTopFirst) {
    stbi_write_png(path.c_str(), w, h, 4, rgbaTopFirst.data(), w * 4);
}

}  // namespace tw::test
