// stb_image, built here and nowhere else: PNG and JPEG only, from memory
// only (no file access of its own).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <climits>
#include <memory>

#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw::Images {

Decoded Decode(std::string_view bytes) {
    if (bytes.empty()) throw ImageError("picture refused: no bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw ImageError("picture refused: too many bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header first: the size decides whether decoding is worth it.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        throw ImageError("picture refused: not a PNG or JPEG picture");
    }
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > kMaxPixels) {
        throw ImageError("picture refused: " + std::to_string(w) + " x " + std::to_string(h) +
                         " is larger than 4096 x 4096 pixels");
    }
    int dw = 0, dh = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(stbi_load_from_memory(data, length, &dw, &dh, &channels, 4),
                                                                 stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        throw ImageError(std::string("picture refused: cannot decode (") + (reason ? reason : "unknown") + ")");
    }
    if (dw != w || dh != h) throw ImageError("picture refused: its size changed while decoding");
    Decoded out;
    out.width = dw;
    out.height = dh;
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4u);
    return out;
}

Sprite LoadPicture(Engine& engine, const std::string& name, std::string_view bytes) {
    Decoded d = Decode(bytes);
    if (!Pictures::Of(engine).Set(engine, name, d.width, d.height, std::move(d.rgba))) {
        throw ImageError("picture refused: " + name);
    }
    return Sprite{name};
}

}  // namespace tw::Images
