#pragma once
// Picture decoding from bytes: PNG and JPEG only. The size is read from the
// header first; pictures larger than 4096 x 4096 in area, and bytes that
// are not a whole picture, are refused with ImageError. Implemented in
// engine/image/.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace tw {

class Engine;

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Images {
constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

Decoded Decode(std::string_view bytes);
// Decodes `bytes` and registers them as the picture `name` of this engine
// (see Pictures.h); returns the sprite that draws it.
Sprite LoadPicture(Engine& engine, const std::string& name, std::string_view bytes);
}  // namespace Images

}  // namespace tw
