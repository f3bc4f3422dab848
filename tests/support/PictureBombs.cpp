/*
 * Builds the files byte by byte, so that a few bytes sent make a decoder do much work. The PNG
 * bomb compresses two segments of zeros once and repeats the second, so its cost to make hardly
 * grows with the size it inflates to. CompressedPng instead runs every row through deflate and
 * gives a complete stream. The JPEG needs no encoder: its tables are so small that each scan's
 * data is a single byte.
 */
#include "PictureBombs.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

#include "TestPng.h"

namespace tw::test {

namespace {
// One MiB of zeros, deflated and fully flushed: it stands alone and ends on
// a byte, so copies of it follow each other as one stream.
std::string Segment(z_stream& z, bool first, std::string& header) {
    static const std::vector<unsigned char> zeros(1u << 20, 0);
    std::vector<unsigned char> out(1u << 16);
    z.next_in = const_cast<unsigned char*>(zeros.data());
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Leftover input would mean that `out` was too small and the segment incomplete. The full
    // flush also forgets the history, so no later segment refers back to this one.
    if (deflate(&z, Z_FULL_FLUSH) != Z_OK || z.avail_in != 0) throw std::runtime_error("deflate failed");
    std::string bytes(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    // deflate writes the two-byte zlib header only at the start of a stream; it is split off so
    // that `first` holds compressed blocks alone.
    if (first) {
        header = bytes.substr(0, 2);
        bytes.erase(0, 2);
    }
    return bytes;
}
}  // namespace

std::string DeflatedZeros(std::uint32_t mebibytes) {
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("deflateInit failed");
    std::string header;
    const std::string first = Segment(z, true, header);
    const std::string next = Segment(z, false, header);
    // Ended without Z_FINISH, so neither a final block nor the checksum is ever written.
    deflateEnd(&z);
    std::string out = header + first;
    out.reserve(out.size() + next.size() * mebibytes);
    // Starts at 1 because `first` is already the first MiB: 3 gives `first` and two copies, and 0
    // still gives one MiB.
    for (std::uint32_t i = 1; i < mebibytes; ++i) out += next;
    return out;
}

std::string PngBomb(std::uint32_t width, std::uint32_t height, std::uint32_t mebibytes, bool interlaced) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header = png_detail::Header(width, height);
    // The interlace method is the last of the header's 13 bytes, after two 4-byte sizes and four
    // single bytes. It must be set before Chunk computes the CRC.
    header[12] = static_cast<char>(interlaced ? 1 : 0);
    png_detail::Chunk(out, "IHDR", header);
    const std::string z = DeflatedZeros(mebibytes);
    // In chunks of 64 KiB, as writers do.
    for (std::size_t at = 0; at < z.size(); at += 1u << 16) png_detail::Chunk(out, "IDAT", z.substr(at, 1u << 16));
    png_detail::Chunk(out, "IEND", "");
    return out;
}

std::string CompressedPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
    // A filter byte of 0 (none), then four bytes a pixel. The rows are all alike, so this one
    // buffer is fed to deflate `height` times.
    std::string row(1 + static_cast<std::size_t>(width) * 4, '\0');
    for (std::size_t x = 0; x < width; ++x) {
        for (int k = 0; k < 4; ++k) row[1 + x * 4 + static_cast<std::size_t>(k)] = static_cast<char>((rgba >> (24 - 8 * k)) & 0xffu);
    }
    z_stream z{};
    if (deflateInit(&z, 6) != Z_OK) throw std::runtime_error("deflateInit failed");
    std::string compressed;
    std::vector<unsigned char> out(1u << 16);
    // One turn more than there are rows: the last has no input and only finishes the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<unsigned char*>(last ? nullptr : row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled buffer may mean that more output is pending, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string png = "\x89PNG\r\n\x1a\n";
    png_detail::Chunk(png, "IHDR", png_detail::Header(width, height));
    png_detail::Chunk(png, "IDAT", compressed);
    png_detail::Chunk(png, "IEND", "");
    return png;
}

std::string ProgressiveJpeg(int coefficients) {
    auto marker = [](std::string& out, unsigned char code, const std::string& body) {
        out += '\xFF';
        out += static_cast<char>(code);
        // A segment's length counts its own two bytes: a body of 9 is written as 11.
        const std::size_t length = body.size() + 2;
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xff);
        out += body;
    };
    std::string out = "\xFF\xD8";
    marker(out, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));         // quantisation: all 1
    marker(out, 0xC2, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9));  // 8 x 8, one component
    // One symbol (0) of one bit in the DC and the AC table: a DC of 0, an
    // end of block.
    std::string one = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    // Both tables travel in one segment; 0x00 names DC table 0 and 0x10 AC table 0.
    marker(out, 0xC4, std::string(1, '\x00') + one + std::string(1, '\x10') + one);
    // `from` and `to` bound the coefficients sent; `high` is the bit position the previous scan
    // stopped at (0 for a first scan) and `low` the one this scan reaches.
    auto scan = [&](int from, int to, int high, int low) {
        marker(out, 0xDA, std::string{'\x01', '\x01', '\x00', static_cast<char>(from), static_cast<char>(to),
                                      static_cast<char>((high << 4) | low)});
        out += '\x7F';  // one 0 bit (the symbol, or a refinement bit), padded with ones
    };
    scan(0, 0, 0, 1);
    scan(0, 0, 1, 0);
    // Coefficients run from 1 to 63 in a block, so `coefficients` must not exceed 63. With 2 the
    // file has six scans.
    for (int k = 1; k <= coefficients; ++k) {
        scan(k, k, 0, 1);
        scan(k, k, 1, 0);
    }
    out += "\xFF\xD9";
    return out;
}

}  // namespace tw::test
