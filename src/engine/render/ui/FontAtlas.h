#pragma once
// Glyphs of the UI's fonts rasterised by FreeType at the exact pixel size
// they are drawn at (so text stays crisp at any canvas scale), packed into
// one single-channel texture.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlObjects.h"
#include "platform/ui/Text.h"

namespace tw::render {

class FontAtlas {
public:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas texels; w == 0: nothing to draw
        int left = 0, top = 0;           // bitmap offset from the pen, pixels (y up)
        float advance = 0;
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender below 0
    };

    static constexpr int kSize = 1024;

    // Finds the built-in font (Liberation Sans standing for "Arial.ttf")
    // in `assetsDir`/fonts, then in the system's font folders.
    explicit FontAtlas(const std::filesystem::path& assetsDir);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool ok() const;
    // Makes the texture on the current context. Call with a context current.
    void Prepare();
    GLuint texture() const { return texture_.id(); }

    Metrics MetricsFor(ui::FontStyle style, int px);
    float Advance(ui::FontStyle style, int px, char32_t cp);
    // Rasterised on first use. Null when the atlas is full (it is cleared
    // at the next BeginFrame) or the font is missing.
    const Glyph* GlyphFor(ui::FontStyle style, int px, char32_t cp);
    // Starts a frame: clears the atlas if it filled up last frame.
    void BeginFrame();

private:
    struct Face;
    Face* FaceFor(ui::FontStyle style, int px);
    static std::uint64_t Key(ui::FontStyle style, int px, char32_t cp) {
        return (static_cast<std::uint64_t>(style == ui::FontStyle::Bold) << 62) |
               (static_cast<std::uint64_t>(px) << 32) | cp;
    }
    void Clear();

    void* library_ = nullptr;  // FT_Library
    std::unique_ptr<Face> regular_, bold_;
    gl::Texture texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> advances_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
};

// Text broken into lines at the pixel size it is drawn at.
struct TextLines {
    std::u32string text;
    struct Line {
        std::size_t begin = 0, end = 0;  // into `text`, without the break
        float width = 0;
    };
    std::vector<Line> lines;
    FontAtlas::Metrics metrics;
    float lineStep = 0;  // baseline to baseline

    float width() const;
    // Top of the first line's ascender to the bottom of the last's descender.
    float height() const;
};

std::u32string DecodeUtf8(const std::string& s);
// `wrapWidth` <= 0 or `wrap` off: lines break only at line breaks.
TextLines LayoutText(FontAtlas& atlas, ui::FontStyle style, int px, const std::string& text, float wrapWidth,
                     bool wrap, float lineSpacing);

}  // namespace tw::render
