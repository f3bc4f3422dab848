// Any bytes as a downloaded picture: decoded within the size limit or
// refused with ImageError, never a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Images.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto d = tw::Images::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
        if (static_cast<std::int64_t>(d.width) * d.height > tw::Images::kMaxPixels) __builtin_trap();
        if (d.rgba.size() != static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 4u) __builtin_trap();
    } catch (const tw::ImageError&) {
    }
    return 0;
}
