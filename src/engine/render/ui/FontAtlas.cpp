/*
 * Opens the UI's font faces, measures characters, packs their rendered bitmaps into one texture
 * and breaks UTF-8 text into lines. The faces open in the constructor while the texture waits for
 * Prepare, so measuring and LayoutText work before there is a texture, and GlyphFor does not.
 * GlyphFor fills the texture in shelves, rows of glyphs side by side; once a glyph finds no room,
 * new ones are refused until BeginFrame wipes the texture. LayoutText measures with Advance, so
 * its lines hold for drawing at the same style and pixel size.
 */
#include "engine/render/ui/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace tw::render {

namespace fs = std::filesystem;

// A face with the pixel size last set on it; px 0 means none yet. FaceFor compares px to skip
// needless size changes.
struct FontAtlas::Face {
    FT_Face face = nullptr;
    int px = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// The first candidate that exists wins, so a font in the assets goes before the system's. The
// error_code overload makes an unreadable folder count as a miss instead of throwing; an empty
// path means no candidate matched.
fs::path FindFont(const fs::path& assetsDir, const char* file) {
    const fs::path candidates[] = {
        assetsDir / "fonts" / file,
        fs::path("/usr/share/fonts/truetype/liberation") / file,
        fs::path("/usr/share/fonts/truetype/liberation2") / file,
        fs::path("/usr/share/fonts/liberation") / file,
        fs::path("/usr/share/fonts/liberation-sans") / file,
    };
    std::error_code ec;
    for (const auto& p : candidates) {
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace

FontAtlas::FontAtlas(const fs::path& assetsDir) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Warning("UI text: FreeType did not start; texts are not drawn");
        return;
    }
    library_ = lib;
    auto open = [&](const char* file) -> std::unique_ptr<Face> {
        fs::path path = FindFont(assetsDir, file);
        if (path.empty()) return nullptr;
        auto f = std::make_unique<Face>();
        if (FT_New_Face(lib, path.string().c_str(), 0, &f->face) != 0) {
            f->face = nullptr;
            return nullptr;
        }
        return f;
    };
    regular_ = open("LiberationSans-Regular.ttf");
    bold_ = open("LiberationSans-Bold.ttf");
    // With no regular face the bold one takes its place; bold_ is then null, so FaceFor hands out
    // this face for both styles.
    if (!regular_) {
        regular_ = std::move(bold_);
    }
    if (!regular_) {
        Log::Warning("UI text: no font found (install fonts-liberation); texts are not drawn");
    }
}

// The faces must go before the library: FT_Done_FreeType frees the faces still open, and ~Face
// would then free them again.
FontAtlas::~FontAtlas() {
    regular_.reset();
    bold_.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontAtlas::ok() const { return regular_ != nullptr; }

void FontAtlas::Prepare() {
    if (texture_) return;
    texture_ = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    // Glyphs are drawn at their own pixel size on whole pixels: nearest
    // keeps them exactly as FreeType drew them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

// Forgets where glyphs lie, which ends the life of pointers GlyphFor gave out. advances_ stays, as
// widths do not depend on the atlas.
void FontAtlas::Clear() {
    glyphs_.clear();
    full_ = false;
    shelfX_ = 0;
    shelfY_ = 0;
    shelfH_ = 0;
}

// The wipe waits for a new frame because quads already gathered hold atlas coordinates, which must
// stay true until they are drawn.
void FontAtlas::BeginFrame() {
    if (full_ && texture_) {
        // Clearing the texels too: stale glyphs must not show in new slots.
        std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
        glBindTexture(GL_TEXTURE_2D, texture_.id());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
        Clear();
    }
}

// A face holds one size at a time, so its metrics or glyph slot must be read before the same face
// is asked for at another size. Null for px <= 0, a missing font or a size FreeType refuses.
FontAtlas::Face* FontAtlas::FaceFor(ui::FontStyle style, int px) {
    Face* f = (style == ui::FontStyle::Bold && bold_) ? bold_.get() : regular_.get();
    if (!f || px <= 0) return nullptr;
    if (f->px != px) {
        if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(px)) != 0) return nullptr;
        f->px = px;
    }
    return f;
}

FontAtlas::Metrics FontAtlas::MetricsFor(ui::FontStyle style, int px) {
    Face* f = FaceFor(style, px);
    if (!f) return {};
    // FreeType gives these in 64ths of a pixel: 928 is 14.5 pixels.
    const FT_Size_Metrics& m = f->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

float FontAtlas::Advance(ui::FontStyle style, int px, char32_t cp) {
    const std::uint64_t key = Key(style, px, cp);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    Face* f = FaceFor(style, px);
    if (!f) return 0;
    float adv = 0;
    // A character that fails to load is cached with width 0, so it is not tried again on each
    // layout.
    if (FT_Load_Char(f->face, cp, FT_LOAD_DEFAULT) == 0) adv = static_cast<float>(f->face->glyph->advance.x) / 64.0f;
    if (advances_.size() > 200000) advances_.clear();
    advances_.emplace(key, adv);
    return adv;
}

// The pointer leads into glyphs_, whose elements stay put when others are added, so it holds until
// Clear. Glyphs already packed are still found while the atlas is full.
const FontAtlas::Glyph* FontAtlas::GlyphFor(ui::FontStyle style, int px, char32_t cp) {
    const std::uint64_t key = Key(style, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_ || !texture_) return nullptr;
    Face* f = FaceFor(style, px);
    if (!f) return nullptr;
    if (FT_Load_Char(f->face, cp, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = f->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Glyph g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // A space has no bitmap: it takes no texels but is stored for its advance.
    if (w > 0 && h > 0) {
        // Too big even for an empty atlas. full_ stays off, since wiping would not make room.
        if (w + 2 > kSize || h + 2 > kSize) return nullptr;
        // Starts a new shelf above the tallest glyph of this one. With shelfX_ at 1010 and w 20,
        // 1031 passes 1024, so the glyph goes to x 0 of the next shelf.
        if (shelfX_ + w + 1 > kSize) {
            shelfY_ += shelfH_;
            shelfX_ = 0;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 1 > kSize) {
            full_ = true;
            return nullptr;
        }
        // Rows packed tightly, top row first: the glyph's top is at the
        // lower texture row, which the quad maps accordingly.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            // Stepping by pitch, not w, skips the padding a bitmap row may carry.
            const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            std::copy(src, src + w, rows.begin() + static_cast<std::ptrdiff_t>(y) * w);
        }
        glBindTexture(GL_TEXTURE_2D, texture_.id());
        // Rows are w bytes with no padding; at the default alignment of 4, a glyph 5 wide would be
        // read as 8 bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
        g.x = shelfX_;
        g.y = shelfY_;
        g.w = w;
        g.h = h;
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h + 1);
    }
    return &glyphs_.emplace(key, g).first->second;
}

float TextLines::width() const {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return w;
}

// The step counts between lines only: ascender 15, descender -3, step 19 and three lines give 18 +
// 38 = 56.
float TextLines::height() const {
    if (lines.empty()) return 0;
    return metrics.ascender - metrics.descender + lineStep * static_cast<float>(lines.size() - 1);
}

// Never fails on malformed input: a byte that starts no complete sequence becomes U+FFFD and
// decoding goes on at the next byte.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so cp
        // goes 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so the one that broke the sequence is decoded by itself:
            // C3 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLines LayoutText(FontAtlas& atlas, ui::FontStyle style, int px, const std::string& text, float wrapWidth,
                     bool wrap, float lineSpacing) {
    TextLines out;
    out.text = DecodeUtf8(text);
    out.metrics = atlas.MetricsFor(style, px);
    out.lineStep = out.metrics.lineHeight * (lineSpacing > 0 ? lineSpacing : 1);
    const std::u32string& t = out.text;
    const bool wrapping = wrap && wrapWidth > 0;
    // A tab is four spaces wide here and in the renderer's EmitText; the two must agree or lines
    // are misaligned.
    auto advance = [&](std::size_t i) { return t[i] == U'\t' ? atlas.Advance(style, px, U' ') * 4 : atlas.Advance(style, px, t[i]); };
    // Width without trailing spaces, which alignment ignores.
    auto finish = [&](std::size_t begin, std::size_t end) {
        std::size_t e = end;
        while (e > begin && (t[e - 1] == U' ' || t[e - 1] == U'\r')) --e;
        float w = 0;
        for (std::size_t i = begin; i < e; ++i) w += advance(i);
        out.lines.push_back({begin, e, w});
    };
    std::size_t begin = 0;
    // The <= lets a text that is empty or ends in a line break yield a last empty line, so there
    // is at least one line.
    while (begin <= t.size()) {
        std::size_t nl = t.find(U'\n', begin);
        std::size_t paraEnd = nl == std::u32string::npos ? t.size() : nl;
        if (!wrapping) {
            finish(begin, paraEnd);
        } else {
            std::size_t lineBegin = begin;
            while (true) {
                float w = 0;
                std::size_t i = lineBegin, lastSpace = std::u32string::npos;
                for (; i < paraEnd; ++i) {
                    if (t[i] == U' ') lastSpace = i;
                    const float a = advance(i);
                    // Spaces may hang over the edge, and a line takes at least one character,
                    // without which the loop would never advance in a narrow box. The 0.01 absorbs
                    // rounding in the summed widths.
                    if (w + a > wrapWidth + 0.01f && t[i] != U' ' && i > lineBegin) break;
                    w += a;
                }
                if (i >= paraEnd) {
                    finish(lineBegin, paraEnd);
                    break;
                }
                // Breaks at the last space seen: "ab cd" at 10 pixels a character in 35 overflows
                // at 'c', giving "ab" and then "cd".
                if (lastSpace != std::u32string::npos && lastSpace > lineBegin) {
                    finish(lineBegin, lastSpace);
                    lineBegin = lastSpace + 1;
                } else {
                    finish(lineBegin, i);  // a word longer than the line breaks where it must
                    lineBegin = i;
                }
                while (lineBegin < paraEnd && t[lineBegin] == U' ') ++lineBegin;
                if (lineBegin >= paraEnd) break;
            }
        }
        if (nl == std::u32string::npos) break;
        begin = nl + 1;
    }
    return out;
}

}  // namespace tw::render
