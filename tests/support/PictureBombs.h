#pragma once
// Pictures made to cost their reader: PNG image data that inflates far
// beyond what the header promises, progressive JPEGs of many scans, and
// big honest pictures.
#include <cstdint>
#include <string>

namespace tw::test {

// A zlib stream of `mebibytes` MiB of zero bytes, at deflate's best ratio
// (about a thousand to one); it stops without its final block.
std::string DeflatedZeros(std::uint32_t mebibytes);

// An 8-bit RGBA PNG of width x height whose image data inflates to
// `mebibytes` MiB of zeros (the picture itself needs height * (1 + 4 *
// width) bytes of it, a little more when interlaced).
std::string PngBomb(std::uint32_t width, std::uint32_t height, std::uint32_t mebibytes, bool interlaced = false);

// A valid RGBA PNG of one colour, deflated: a picture at the area limit
// that is quick to send and slow to decode.
std::string CompressedPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba);

// An 8 x 8 grey progressive JPEG of mid grey: a DC scan and its refinement,
// then a first scan and a refinement for each of the first `coefficients`
// AC coefficients (2 + 2 * coefficients scans, all of them valid).
std::string ProgressiveJpeg(int coefficients);

}  // namespace tw::test
