#include "engine/backend/PngFile.h"

// Static, so another user of stb in the engine cannot clash with ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tw::backend {

bool WritePng(const std::filesystem::path& file, int width, int height, const unsigned char* rgba,
              std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (width <= 0 || height <= 0 || !rgba) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tw::backend
