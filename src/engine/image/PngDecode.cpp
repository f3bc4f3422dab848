// PNG through libpng's progressive reader, fed a slice at a time, so the
// reading stops where the picture does: the header decides the pixels'
// size before anything is allocated, libpng's own memory is budgeted, and
// image data that goes on inflating past the last row is refused rather
// than inflated to its end.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/image/Decoders.h"

namespace tw::Images::detail {

namespace {

std::uint32_t Be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct PngRead {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool ended = false;     // IEND after a whole picture
    bool tooMuchData = false;
    std::string error;
    std::size_t held = 0;   // bytes libpng holds now
};

// Every libpng allocation carries its size in front, so the budget knows
// what a free gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

png_voidp Allocate(png_structp png, png_alloc_size_t size) {
    auto* read = static_cast<PngRead*>(png_get_mem_ptr(png));
    if (size > kPngWorkingBytes || read->held + size > kPngWorkingBytes) return nullptr;  // libpng reports it
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    read->held += size;
    return block + kHeader;
}

void Release(png_structp png, png_voidp p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    static_cast<PngRead*>(png_get_mem_ptr(png))->held -= size;
    std::free(block);
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    if (read->error.empty()) read->error = message ? message : "unknown";
    png_longjmp(png, 1);
}

void Warn(png_structp png, png_const_charp message) {

    // Inflated data beyond the rows the header promises: a bomb, or at best
    // a broken writer. Either way nothing of it is worth reading on.
    const std::string_view text = message ? message : "";
    if (text.find("xtra compress") != std::string_view::npos || text.find("Too much image data") != std::string_view::npos) {
        static_cast<PngRead*>(png_get_error_ptr(png))->tooMuchData = true;
    }
}

void OnInfo(png_structp png, png_infop info) {
    auto* read = static_cast<PngRead*>(png_get_progressive_ptr(png));
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w != read->width || h != read->height) png_error(png, "the header changed");
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(w) * 4u;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row layout");
    const std::size_t bytes = stride * h;
    if (bytes > kMaxDecodedBytes) png_error(png, "too many decoded bytes");
    // The only allocation outside the budget, and bounded by the header.
    try {
        read->rgba.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory for the pixels");
    }
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* read = static_cast<PngRead*>(png_get_progressive_ptr(png));
    if (!row || number >= read->height) return;
    png_progressive_combine_row(png, read->rgba.data() + static_cast<std::size_t>(number) * read->width * 4u, row);
}

void OnEnd(png_structp png, png_infop) { static_cast<PngRead*>(png_get_progressive_ptr(png))->ended = true; }

// Runs the reader over `bytes`; false when libpng gave up (read.error says
// why). Kept apart from anything with a destructor, for the long jump.
bool Run(PngRead& read, std::string_view bytes) {
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &read, Fail, Warn, &read, Allocate, Release);
    if (!png) {
        read.error = "cannot start the PNG reader";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        read.error = "cannot start the PNG reader";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_cache_max(png, kPngChunkCount);
    png_set_chunk_malloc_max(png, kPngChunkBytes);
    // Only the chunks that make the pixels are read; text, colour profiles
    // (both compressed, so more to inflate) and the rest are skipped.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static const png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                       "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
    png_set_progressive_read_fn(png, &read, OnInfo, OnRow, OnEnd);

    auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
    std::size_t at = 0;
    while (at < bytes.size() && !read.ended && !read.tooMuchData) {
        const std::size_t n = std::min(kPngSlice, bytes.size() - at);
        png_process_data(png, info, data + at, n);
        at += n;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Decoded DecodePng(std::string_view bytes) {
    // The header, read here before libpng: the size decides whether
    // reading on is worth it, and the message says which limit.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 33 || Be32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        throw ImageError("picture refused: cannot decode (no PNG header)");
    }
    PngRead read;
    read.width = Be32(p + 16);
    read.height = Be32(p + 20);
    if (const std::string refusal = SizeRefusal(read.width, read.height); !refusal.empty()) throw ImageError(refusal);
    if (!Run(read, bytes)) throw ImageError("picture refused: cannot decode (" + read.error + ")");
    if (read.tooMuchData) {
        throw ImageError("picture refused: its image data inflates beyond " + std::to_string(read.width) + " x " +
                         std::to_string(read.height) + " pixels");
    }
    if (!read.ended) throw ImageError("picture refused: cannot decode (cut short)");
    Decoded out;
    out.width = static_cast<int>(read.width);
    out.height = static_cast<int>(read.height);
    out.rgba = std::move(read.rgba);
    return out;
}

}  // namespace tw::Images::detail
