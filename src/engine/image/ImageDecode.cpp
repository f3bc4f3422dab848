// stb_image, built here and nowhere else: PNG and JPEG only, from memory
// only (no file access of its own).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// stb allocates its decoder's state uninitialised, and a damaged JPEG can
// name a huffman table it never defines: read from garbage, that table
// indexes far outside its symbols. Zeroed, it decodes nothing instead.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#include <cstdlib>

// stb casts what these return in C style, at the macros' place in this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <climits>
#include <memory>

#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw::Images {

namespace {

// This stb_image reads a JPEG huffman table's symbol counts without
// checking that they fit its 256-entry table, writing past it when they
// do not. Every place a table could be read from (any FF C4 in the bytes,
// wherever stb's parser might meet it) is checked first.
bool JpegTablesFit(std::string_view bytes) {
    const auto at = [&](std::size_t i) -> unsigned {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;  // stb reads 0 past the end
    };
    for (std::size_t p = 0; p + 1 < bytes.size(); ++p) {
        if (at(p) != 0xFF || at(p + 1) != 0xC4) continue;
        long left = static_cast<long>((at(p + 2) << 8) | at(p + 3)) - 2;
        std::size_t q = p + 4;
        while (left > 0 && q < bytes.size()) {
            unsigned symbols = 0;
            for (std::size_t i = 1; i <= 16; ++i) symbols += at(q + i);
            if (symbols > 256) return false;
            q += 17 + symbols;
            left -= 17 + static_cast<long>(symbols);
        }
    }
    return true;
}

// This stb_image grows its buffer to a PNG data chunk's stated length
// before reading it, so a chunk claiming a gigabyte allocates one. Walks
// the chunks as stb does and refuses any that claims more bytes than follow.
bool PngChunksFit(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != kSignature) return true;  // not a PNG
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
        const std::string_view type = bytes.substr(at + 4, 4);
        at += 8;
        if (length > bytes.size() - at) return false;
        at += length + 4;  // the data and its CRC
        if (type == "IEND") break;
    }
    return true;
}

}  // namespace

Decoded Decode(std::string_view bytes) {
    if (bytes.empty()) throw ImageError("picture refused: no bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw ImageError("picture refused: too many bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // Before stb reads anything: its header read takes in tables too.
    if (!JpegTablesFit(bytes)) throw ImageError("picture refused: a damaged JPEG table");
    if (!PngChunksFit(bytes)) throw ImageError("picture refused: a PNG chunk longer than the file");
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
