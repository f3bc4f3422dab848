#pragma once
// Small PNG files made in the tests: real pictures (stored, uncompressed
// deflate), and headers that claim any size.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::test {

namespace png_detail {
inline std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
inline void Be32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xffu);
}
inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    Be32(out, Crc(typed));
}
inline std::string Header(std::uint32_t w, std::uint32_t h) {
    std::string ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    return ihdr;
}
}  // namespace png_detail

// An RGBA picture of one colour.
inline std::string MakePng(int width, int height, std::uint32_t rgba = 0xff0000ffu) {
    using namespace png_detail;
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            for (int s = 24; s >= 0; s -= 8) raw += static_cast<char>((rgba >> s) & 0xffu);
        }
    }
    std::string z = "\x78\x01";
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xff);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xff);
        z += static_cast<char>((~n >> 8) & 0xff);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", "");
    return out;
}

// A PNG whose header claims width x height, followed by no picture data.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    using namespace png_detail;
    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", Header(width, height));
    Chunk(out, "IDAT", std::string("\x78\x01\x00\x00\x00\xff\xff", 7));
    Chunk(out, "IEND", "");
    return out;
}

}  // namespace tw::test
