#pragma once
// The two decoders behind Images::Decode, each with its own limits; both
// throw ImageError and never end the process on damaged data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Images.h"

namespace tw::Images::detail {

// Neither side of a picture may pass this: no texture is larger.
constexpr std::uint32_t kMaxSide = 16384;
// What the decoded pixels may take: the largest area at 4 bytes a pixel.
constexpr std::size_t kMaxDecodedBytes = static_cast<std::size_t>(kMaxPixels) * 4u;
// What libpng may hold besides the pixels (rows, inflate window, chunks).
constexpr std::size_t kPngWorkingBytes = 8u << 20;
// One ancillary chunk libpng keeps, and how many it keeps.
constexpr std::size_t kPngChunkBytes = 1u << 20;
constexpr std::uint32_t kPngChunkCount = 64;
// Compressed bytes handed to libpng at a time: after the picture's last
// row, at most this much more is inflated before extra data is noticed.
constexpr std::size_t kPngSlice = 4096;
// A progressive JPEG needs about ten scans; thousands are a way to make
// every one of them pass over the whole picture again.
constexpr int kMaxJpegScans = 64;
// The coefficients of a progressive JPEG at the largest area (four
// components) and the decoder's own tables.
constexpr long kJpegWorkingBytes = 160L << 20;

bool LooksLikePng(std::string_view bytes);
bool LooksLikeJpeg(std::string_view bytes);

// Why a picture of this size is refused, or "" when it is not.
std::string SizeRefusal(std::uint64_t width, std::uint64_t height);

Decoded DecodePng(std::string_view bytes);
Decoded DecodeJpeg(std::string_view bytes);

}  // namespace tw::Images::detail
