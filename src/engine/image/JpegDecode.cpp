// JPEG through libjpeg-turbo from memory: its errors come back here by a
// long jump instead of ending the process, damaged data is refused rather
// than drawn half grey, progressive scans are counted, and its memory is
// capped.
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Decoders.h"

namespace tw::Images::detail {

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;  // first: libjpeg hands this back as the whole
    std::jmp_buf jump;
    std::string message;
};

[[noreturn]] void Fail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    if (errors->message.empty()) {
        char text[JMSG_LENGTH_MAX] = {};
        (*cinfo->err->format_message)(cinfo, text);
        errors->message = text;
    }
    std::longjmp(errors->jump, 1);
}

// Warnings that mean the pixels are not all there stop the decode; the
// harmless ones (stray bytes between markers, a newer JFIF) do not.
void Message(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    switch (cinfo->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_NOT_SEQUENTIAL: Fail(cinfo);
        default: return;
    }
}

void Silent(j_common_ptr) {}

void CountScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        reinterpret_cast<JpegErrors*>(cinfo->err)->message = "more than " + std::to_string(kMaxJpegScans) + " scans";
        std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
    }
}

// Adobe's CMYK is stored inverted: full ink is 0.
void CmykToRgba(std::uint8_t* row, std::size_t pixels, bool inverted) {
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* p = row + i * 4;
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        p[0] = static_cast<std::uint8_t>(c * k / 255);
        p[1] = static_cast<std::uint8_t>(m * k / 255);
        p[2] = static_cast<std::uint8_t>(y * k / 255);
        p[3] = 255;
    }
}

struct JpegRead {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string refusal;  // a limit of ours, as opposed to a decoding error
};

// Every libjpeg call is in here, with nothing that has a destructor
// between the jump's target and where it comes from.
bool Run(JpegRead& r, std::string_view bytes) {
    r.cinfo.err = jpeg_std_error(&r.errors.manager);
    r.errors.manager.error_exit = Fail;
    r.errors.manager.emit_message = Message;
    r.errors.manager.output_message = Silent;
    if (setjmp(r.errors.jump)) {
        jpeg_destroy_decompress(&r.cinfo);
        return false;
    }
    jpeg_create_decompress(&r.cinfo);
    r.progress.progress_monitor = CountScans;
    r.cinfo.progress = &r.progress;
    r.cinfo.mem->max_memory_to_use = kJpegWorkingBytes;
    jpeg_mem_src(&r.cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&r.cinfo, TRUE) != JPEG_HEADER_OK) {
        r.errors.message = "no picture in it";
        std::longjmp(r.errors.jump, 1);
    }
    r.refusal = SizeRefusal(r.cinfo.image_width, r.cinfo.image_height);
    if (!r.refusal.empty()) std::longjmp(r.errors.jump, 1);
    const bool cmyk = r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK;
    r.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&r.cinfo);
    if (r.cinfo.output_width != r.cinfo.image_width || r.cinfo.output_height != r.cinfo.image_height ||
        r.cinfo.output_components != 4) {
        r.errors.message = "unexpected output layout";
        std::longjmp(r.errors.jump, 1);
    }
    r.width = static_cast<int>(r.cinfo.output_width);
    r.height = static_cast<int>(r.cinfo.output_height);
    const std::size_t stride = static_cast<std::size_t>(r.width) * 4u;
    // Bounded by the header's size, checked above.
    r.rgba.assign(stride * static_cast<std::size_t>(r.height), 0);
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        JSAMPROW row = r.rgba.data() + stride * r.cinfo.output_scanline;
        if (jpeg_read_scanlines(&r.cinfo, &row, 1) != 1) {
            r.errors.message = "no more rows";
            std::longjmp(r.errors.jump, 1);
        }
        if (cmyk) CmykToRgba(row, static_cast<std::size_t>(r.width), r.cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&r.cinfo);
    jpeg_destroy_decompress(&r.cinfo);
    return true;
}

}  // namespace

Decoded DecodeJpeg(std::string_view bytes) {
    auto read = std::make_unique<JpegRead>();
    bool ok = false;
    try {
        ok = Run(*read, bytes);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&read->cinfo);
        throw ImageError("picture refused: out of memory for the pixels");
    }
    if (!read->refusal.empty()) throw ImageError(read->refusal);
    if (!ok) throw ImageError("picture refused: cannot decode (" + read->errors.message + ")");
    Decoded out;
    out.width = read->width;
    out.height = read->height;
    out.rgba = std::move(read->rgba);
    return out;
}

}  // namespace tw::Images::detail
