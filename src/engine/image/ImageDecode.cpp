// Pictures from bytes: PNG by libpng, JPEG by libjpeg-turbo, nothing else.
#include <string>

#include "engine/image/Decoders.h"
#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw::Images {

namespace detail {

bool LooksLikePng(std::string_view bytes) { return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }

bool LooksLikeJpeg(std::string_view bytes) { return bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3); }

std::string SizeRefusal(std::uint64_t width, std::uint64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) return "picture refused: " + size + " has no pixels";
    // Both sides are at most 32 bits here, so the product cannot wrap.
    if (width * height > static_cast<std::uint64_t>(kMaxPixels)) {
        return "picture refused: " + size + " is larger than 4096 x 4096 pixels";
    }
    // A long thin picture can pass the area check: 20000 x 500 is 10,000,000 pixels, fewer than
    // 4096 x 4096, yet its width is over 16384.
    if (width > kMaxSide || height > kMaxSide) {
        return "picture refused: " + size + " has a side over " + std::to_string(kMaxSide) + " pixels";
    }
    return {};
}

}  // namespace detail

// The first bytes alone choose the decoder; damage further in is for that decoder to report.
Decoded Decode(std::string_view bytes) {
    if (bytes.empty()) throw ImageError("picture refused: no bytes");
    if (detail::LooksLikePng(bytes)) return detail::DecodePng(bytes);
    if (detail::LooksLikeJpeg(bytes)) return detail::DecodeJpeg(bytes);
    throw ImageError("picture refused: not a PNG or JPEG picture");
}

// Decode throws before Set is reached, so bytes that cannot be decoded leave whatever is
// registered under this name as it was. The sprite returned carries only the name; the pixels are
// moved to Pictures.
Sprite LoadPicture(Engine& engine, const std::string& name, std::string_view bytes) {
    Decoded d = Decode(bytes);
    if (!Pictures::Of(engine).Set(engine, name, d.width, d.height, std::move(d.rgba))) {
        throw ImageError("picture refused: " + name);
    }
    return Sprite{name};
}

}  // namespace tw::Images
