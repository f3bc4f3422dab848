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

// A PNG of `raw`, its scanlines each led by a filter byte, in stored
// (uncompressed) deflate blocks.
inline std::string PngOfRows(std::uint32_t width, std::uint32_t height, const std::string& raw,
                             std::uint8_t colourType = 6, std::uint8_t depth = 8, bool interlaced = false,
                             const std::string& chunksBeforeData = "") {
    using namespace png_detail;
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
    std::string ihdr = Header(width, height);
    ihdr[8] = static_cast<char>(depth);
    ihdr[9] = static_cast<char>(colourType);
    ihdr[12] = static_cast<char>(interlaced ? 1 : 0);
    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", ihdr);
    out += chunksBeforeData;
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", "");
    return out;
}

// One chunk of the file's layout, for PngOfRows' extra chunks.
inline std::string PngChunk(const char* type, const std::string& data) {
    std::string out;
    png_detail::Chunk(out, type, data);
    return out;
}

// An RGBA picture of one colour.
inline std::string MakePng(int width, int height, std::uint32_t rgba = 0xff0000ffu) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            for (int s = 24; s >= 0; s -= 8) raw += static_cast<char>((rgba >> s) & 0xffu);
        }
    }
    return PngOfRows(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), raw);
}

// An RGBA picture whose pixel (x, y) is pixel(x, y), plainly or in the
// seven passes of Adam7 interlacing.
template <class PixelOf>
std::string MakePngOf(int width, int height, PixelOf pixel, bool interlaced = false) {
    struct Pass {
        int x0, y0, dx, dy;
    };
    const Pass plain[] = {{0, 0, 1, 1}};
    const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string raw;
    auto add = [&](const Pass& p) {
        if (p.x0 >= width || p.y0 >= height) return;  // an empty pass has no rows
        for (int y = p.y0; y < height; y += p.dy) {
            raw += '\0';
            for (int x = p.x0; x < width; x += p.dx) {
                const std::uint32_t c = pixel(x, y);
                for (int s = 24; s >= 0; s -= 8) raw += static_cast<char>((c >> s) & 0xffu);
            }
        }
    };
    if (interlaced) {
        for (const Pass& p : adam7) add(p);
    } else {
        add(plain[0]);
    }
    return PngOfRows(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), raw, 6, 8, interlaced);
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
