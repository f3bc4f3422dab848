#pragma once
// JPEG files made in the tests, with stb's encoder (the decoder under test
// is built separately, in the engine).
#include <cstdint>
#include <string>
#include <vector>

namespace tw::test {

// A width x height JPEG of one colour (defined in TestJpeg.cpp).
std::string MakeJpeg(int width, int height, std::uint8_t r = 200, std::uint8_t g = 40, std::uint8_t b = 40);

}  // namespace tw::test
