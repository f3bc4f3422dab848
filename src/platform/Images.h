#pragma once
// Picture decoding from bytes: PNG and JPEG only. The size is read from the
// header first; pictures larger than 4096 x 4096 in area (or with a side
// over 16384), image data that inflates beyond what the header's size
// needs, and bytes that are not a whole picture are refused with
// ImageError. Implemented in engine/image/.
#include <cstdint>
#include <functional>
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

// The same off the main thread, so no frame waits for a decode: `bytes`
// are decoded in the background (platform/Background.h) and, on a later
// frame, registered as the picture `name`; then `done` runs with "" — or
// with the refusal's reason, `name` left as it was. A newer load of the
// same name supersedes one still running, whose `done` never runs. Bytes
// equal to those `name` already shows, or to bytes refused before in this
// run, are not decoded again.
void LoadPictureInBackground(Engine& engine, std::string name, std::string bytes,
                             std::function<void(const std::string& refusal)> done);
}  // namespace Images

}  // namespace tw
