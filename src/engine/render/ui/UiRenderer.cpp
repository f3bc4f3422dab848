/*
 * Turns the UI's widgets into coloured, textured triangles and draws them over the frame. Gather
 * walks the widgets, and each one's image, toggle, slider and text become vertices, grouped into
 * batches that share clip, texture and program; Submit uploads the vertices and issues one draw
 * call per batch. Between the two, TakeScreenTint may lift a leading full-screen quad out of the
 * list. Gather also uploads pictures and glyphs, so it needs the GL context current just as Submit
 * does. The current placement and clip are members that the drawing methods set and the triangle
 * methods read.
 */
#include "engine/render/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/gl/GlObjects.h"
#include "engine/render/ui/FontAtlas.h"
#include "engine/render/ui/UiShader.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiLayout.h"
#include "platform/AppFacts.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tw::render {

namespace {

using ui::Color;
using ui::Rect;

// InitGl describes these fields to GL by offset and type, so a change here needs one there.
struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    float mode;  // 0: the sprite texture's colour; 1: the atlas's coverage; 2: plain
};

// A run of consecutive vertices in verts drawn by one call. The rectangle counts only while
// scissor is set.
struct Batch {
    GLuint sprite = 0;   // 0: the glyph atlas
    bool plain = false;  // drawn by the program that samples nothing
    bool scissor = false;
    GLint sx = 0, sy = 0;
    GLsizei sw = 0, sh = 0;
    GLint first = 0;
    GLsizei count = 0;
};

// A picture's texture, the version of the picture it was made from, and the last frame that drew
// it, by which SweepSprites judges its age.
struct SpriteTexture {
    gl::Texture texture;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
};

// The size found for a text and the inputs it was found for, joined in one string.
struct BestFit {
    std::string signature;
    int size = 0;
};

// Clamps first, so a tint or colour above 1 saturates instead of wrapping round: 1.2 gives 255,
// 0.5 gives 128.
std::uint8_t Byte(float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Edges on whole pixels: crisp, and the same pixels whichever way a rect
// was composed.
Rect Snap(const Rect& r) {
    // Rounds both edges and not the width: x 10.4 and width 5.3 become 10 to 16, width 6. Rects
    // that share an edge thus still meet, with no gap or overlap.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    const float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a vertex's fragment reads (the shader's vMode).
constexpr float kSpriteMode = 0, kGlyphMode = 1, kPlainMode = 2;

constexpr int kSpriteKeepFrames = 300;
constexpr std::size_t kMaxBestFits = 4096;

}  // namespace

// Holds what lasts between frames (fonts, textures, best-fit sizes) beside the lists each Gather
// refills. The engine is held by reference and must outlive it.
struct UiRenderer::Impl {
    Engine& engine;
    FontAtlas fonts;
    UiShader shader;
    gl::VertexArray vao;
    gl::Buffer vbo;
    bool glReady = false;
    bool failedLogged = false;
    std::uint64_t frame = 0;
    std::vector<Vertex> verts;
    std::vector<Batch> batches;
    std::unordered_map<std::string, SpriteTexture> sprites;
    std::unordered_map<std::uint64_t, BestFit> bestFit;
    std::unordered_set<std::uint64_t> hidden;  // toggles' check marks while off

    // Where the widget being drawn is moved to by its Transform; null for
    // an unmoved one, whose corners go out as laid out.
    const ui::Placement* place = nullptr;
    // Clip of the widget being drawn.
    bool scissor = false;
    GLint sx = 0, sy = 0;
    GLsizei sw = 0, sh = 0;

    Impl(Engine& e, const std::filesystem::path& assets) : engine(e), fonts(assets) {}


    // Runs from the first Gather with a real size, not from the constructor, as it needs a GL
    // context. glReady is set first, so a shader that does not build is not tried again each
    // frame; Gather then stops at shader.ok().
    void InitGl() {
        glReady = true;
        shader.Build();
        fonts.Prepare();
        vao = gl::MakeVertexArray();
        vbo = gl::MakeBuffer();
        glBindVertexArray(vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, vbo.id());
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
        // The vertex array remembers the attributes and the buffer they read, so Submit needs to
        // bind nothing else for them.
        glBindVertexArray(0);
    }

    // ---- geometry ----

    void Tri(const Vertex& a, const Vertex& b, const Vertex& c, GLuint sprite) {
        if (!place) {
            Emit(a, b, c, sprite);
            return;
        }
        // Works on copies: Quad and Radial pass the same corner to several triangles, and moving
        // it in place would apply the placement more than once.
        Vertex m[] = {a, b, c};
        for (Vertex& q : m) {
            const ui::Vec2 p = place->Apply({q.x, q.y});
            q.x = p.x;
            q.y = p.y;
        }
        Emit(m[0], m[1], m[2], sprite);
    }

    // Adds a triangle to the last batch or opens a new one. Earlier batches are never joined, even
    // when they match, because later widgets must paint over earlier ones: solid, glyph, solid
    // makes three batches.
    void Emit(const Vertex& a, const Vertex& b, const Vertex& c, GLuint sprite) {
        Batch* last = batches.empty() ? nullptr : &batches.back();
        const bool sameClip = last && last->scissor == scissor &&
                              (!scissor || (last->sx == sx && last->sy == sy && last->sw == sw && last->sh == sh));
        // One texture and one program a batch: llvmpipe runs every side of a
        // branch, so a shader that could sample two textures samples both.
        const bool plain = a.mode == kPlainMode;
        // Plain triangles sample nothing, so they join whatever sprite is named; textured ones
        // need the same texture.
        const bool spriteFits = last && last->plain == plain && (plain || last->sprite == sprite);
        if (!sameClip || !spriteFits) {
            Batch next;
            next.scissor = scissor;
            next.sx = sx;
            next.sy = sy;
            next.sw = sw;
            next.sh = sh;
            // The batch starts at the vertex about to be added, so this must be read before the
            // push_backs below.
            next.first = static_cast<GLint>(verts.size());
            batches.push_back(next);
            last = &batches.back();
        }
        // Sprite 0 on a batch that is not plain stands for the glyph atlas, which Submit looks up
        // when it binds.
        last->sprite = plain ? 0 : sprite;
        last->plain = plain;
        verts.push_back(a);
        verts.push_back(b);
        verts.push_back(c);
        last->count += 3;
    }

    Vertex V(float x, float y, float u, float v, const Color& c, float mode) const {
        return {x, y, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), mode};
    }

    // A rectangle as laid out (Tri moves a moved widget's corners); uv (u0,
    // v0) at its bottom left, (u1, v1) at its top right: in the sprite
    // texture, the glyph atlas, or unused (plain).
    void Quad(const Rect& r, float u0, float v0, float u1, float v1, const Color& c, GLuint sprite, float mode) {
        // Empty or fully transparent rects leave no vertices, so callers need not check for a bar
        // of width 0 or an inset larger than its box.
        if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
        const float x1 = r.x + r.width, y1 = r.y + r.height;
        Vertex a = V(r.x, r.y, u0, v0, c, mode), b = V(x1, r.y, u1, v0, c, mode);
        Vertex d = V(r.x, y1, u0, v1, c, mode), e = V(x1, y1, u1, v1, c, mode);
        // TakeScreenTint relies on this order: vertex 0 is the bottom left corner and vertex 2 the
        // top right.
        Tri(a, b, e, sprite);
        Tri(a, e, d, sprite);
    }

    // Snapping comes before the placement, so an unmoved widget lies on whole pixels while a moved
    // one goes wherever its transform puts it.
    void Solid(const Rect& r, const Color& c) {
        Quad(Snap(r), 0, 0, 0, 0, c, 0, kPlainMode);
    }

    // Gives the picture's texture, uploading it when it is new or its version has changed. Marking
    // the frame even on a hit is what keeps a sprite in use from being swept.
    GLuint SpriteFor(const std::string& name, const Picture& pic) {
        SpriteTexture& s = sprites[name];
        s.lastFrame = frame;
        if (s.texture && s.version == pic.version) return s.texture.id();
        if (!s.texture) s.texture = gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D, s.texture.id());
        // Premultiplied, so filtering never drags the colour of transparent
        // texels (usually black) into an edge.
        std::vector<std::uint8_t> premultiplied(pic.rgba);
        for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
            const unsigned a = premultiplied[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                // The 127 rounds to nearest rather than down: 255 at alpha 128 stays 128, and 200
                // at alpha 128 gives 100.
                premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
            }
        }
        // RGBA rows are a multiple of four bytes at any width. It is set anew here since FontAtlas
        // leaves the alignment at 1.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.width, pic.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     premultiplied.data());
        // The smaller levels must be rebuilt after each upload; the minifying filter reads them
        // and would show the old picture.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        s.version = pic.version;
        return s.texture.id();
    }

    // Drops textures not drawn for more than 300 frames. Gather calls it every 60th frame, so a
    // sprite last drawn in frame 100 goes in frame 420. Those of the current frame carry its
    // number and survive, which matters because the batches waiting for Submit hold their ids.
    void SweepSprites() {
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.lastFrame + kSpriteKeepFrames < frame) {
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The first of button, toggle and slider decides; white leaves the image's own colour as it
    // is.
    static Color TintOf(const GameObject& o) {
        if (const auto* b = o.GetComponent<ui::Button>()) return b->tint();
        if (const auto* t = o.GetComponent<ui::Toggle>()) return t->tint();
        if (const auto* s = o.GetComponent<ui::Slider>()) return s->tint();
        return Color::White();
    }

    // An image whose picture is not found, or that names none, is drawn as a plain rectangle in
    // its colour.
    void DrawImage(const ui::WidgetVisit& v, const ui::Image& img) {
        const Color color = Mul(img.color, TintOf(*v.object));
        if (color.a <= 0) return;
        std::shared_ptr<const Picture> pic;
        if (!img.sprite.empty()) pic = Pictures::Of(engine).Find(img.sprite.name);
        const GLuint sprite = pic ? SpriteFor(img.sprite.name, *pic) : 0;
        Rect r = v.rect;
        // Shrinks the rect to the picture's shape and centres it: a 200 x 100 picture in a 100 x
        // 100 rect has aspect 2, so it becomes 100 x 50, moved up by 25. The height test guards
        // the division.
        if (pic && img.preserveAspect && r.height > 0) {
            const float aspect = static_cast<float>(pic->width) / static_cast<float>(pic->height);
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                const float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
        // Snapped before any fill is cut, so the cut below is measured from the edges that are
        // really drawn.
        r = Snap(r);
        // Texture rows run top first: v 1 at the bottom edge.
        float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
        if (img.type == ui::ImageType::Filled) {
            const float f = img.fillAmount();
            if (f <= 0) return;
            switch (img.fillMethod) {
                case ui::FillMethod::Horizontal: {
                    // The cut falls on a whole pixel while the texture is cut at the exact
                    // fraction, so the picture is uncovered in place rather than squeezed into the
                    // bar.
                    const float w = std::round(r.width * f);
                    if (img.fillOrigin == 1) {
                        // Origin 1 fills from the right: at f 0.25 the right quarter of the rect
                        // shows u 0.75 to 1.
                        u0 = 1 - f;
                        r = {r.x + r.width - w, r.y, w, r.height};
                    } else {
                        u1 = f;
                        r.width = w;
                    }
                    break;
                }
                case ui::FillMethod::Vertical: {
                    const float h = std::round(r.height * f);
                    if (img.fillOrigin == 1) {
                        // Origin 1 fills from the top. As v runs downwards from the top edge, the
                        // strip shows v 0 at its top to f at its bottom.
                        v0 = f;
                        r = {r.x, r.y + r.height - h, r.width, h};
                    } else {
                        v1 = 1 - f;
                        r.height = h;
                    }
                    break;
                }
                case ui::FillMethod::Radial360:
                    // A full circle is the whole rectangle, so it falls through to the ordinary
                    // quad.
                    if (f < 1) {
                        Radial(r, img, f, color, sprite);
                        return;
                    }
                    break;
            }
        }
        Quad(r, u0, v0, u1, v1, color, sprite, sprite ? kSpriteMode : kPlainMode);
    }

    // A pie from the centre: the sweep's edge points, with the rectangle's
    // corners in between so its sides stay straight.
    void Radial(const Rect& r, const ui::Image& img, float f, const Color& color, GLuint sprite) {
        constexpr float kPi = std::numbers::pi_v<float>;
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        // Indexed by fillOrigin: bottom, right, top, left, with angles counted anticlockwise from
        // the right. The clamp keeps other values inside the array.
        const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
        const float start = starts[std::clamp(img.fillOrigin, 0, 3)];
        // y points up, so clockwise means falling angles.
        const float dir = img.fillClockwise ? -1.0f : 1.0f;
        const float sweep = 2 * kPi * f;
        auto point = [&](float a) {
            // On the unit square's boundary, then stretched to the rectangle.
            float dx = std::cos(a), dy = std::sin(a);
            // Dividing by the larger part pushes the point from the circle out to the square: 30
            // degrees goes from (0.87, 0.5) to (1, 0.58). One of the two is at least 0.7, so m is
            // never 0.
            const float m = std::max(std::abs(dx), std::abs(dy));
            dx /= m;
            dy /= m;
            return ui::Vec2{cx + dx * r.width * 0.5f, cy + dy * r.height * 0.5f};
        };
        std::vector<float> angles{0};
        // Corners lie at odd multiples of 45 degrees from the axes.
        for (int k = 0; k < 8; ++k) {
            const float c = kPi / 4 + static_cast<float>(k) * kPi / 2;  // offset from start
            // Turns the corner's angle into its distance along the sweep, 0 to a full turn.
            // Starting at the top and going clockwise, the corner at 45 degrees lies 45 degrees
            // in; a quarter fill therefore has the offsets 0, 45 and 90 and makes two triangles.
            float off = std::fmod(dir * (c - start), 2 * kPi);
            if (off < 0) off += 2 * kPi;
            if (off > 0 && off < sweep) angles.push_back(off);
        }
        angles.push_back(sweep);
        std::sort(angles.begin(), angles.end());
        // Eight steps go round twice, so each corner may have been added twice; equal offsets
        // would give empty triangles.
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        auto vert = [&](ui::Vec2 p) {
            if (!sprite) return V(p.x, p.y, 0, 0, color, kPlainMode);
            // Texture coordinates follow from the position in the full rect, so the pie uncovers
            // the picture without bending it.
            return V(p.x, p.y, (p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height, color, kSpriteMode);
        };
        const Vertex centre = vert({cx, cy});
        // A fan about the centre. Its winding turns with the fill direction, which is no matter
        // since Submit switches culling off.
        for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
            Tri(centre, vert(point(start + dir * angles[i])), vert(point(start + dir * angles[i + 1])), sprite);
        }
    }

    // A check box of our own for a toggle with no check mark of its own.
    void DrawToggle(const ui::WidgetVisit& v, const ui::Toggle& t) {
        const Color tint = t.tint();
        const float side = std::min(v.rect.width, v.rect.height);
        // A square as large as the widget's shorter side, at its left edge and centred in height.
        // A side of 40 gives a frame of 3 and a check mark inset by 10.
        const Rect box{v.rect.x, v.rect.y + (v.rect.height - side) * 0.5f, side, side};
        const float line = std::max(1.0f, std::round(side * 0.08f));
        Solid(box, Mul({0.9f, 0.9f, 0.9f, 1}, tint));
        // Painted over the light square, leaving a border of it visible as the frame.
        Solid({box.x + line, box.y + line, box.width - 2 * line, box.height - 2 * line}, Mul({0.12f, 0.12f, 0.14f, 1}, tint));
        if (t.isOn()) {
            const float inset = std::round(side * 0.25f);
            Solid({box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
                  Mul({0.35f, 0.8f, 0.35f, 1}, tint));
        }
    }

    // What a slider lacks of its own: a track (no picture on it), a fill
    // (no fillRect) and a knob (no handleRect).
    void DrawSlider(const ui::WidgetVisit& v, const ui::Slider& s, bool hasPicture) {
        const Color tint = s.tint();
        const Rect& r = v.rect;
        const float n = s.normalizedValue();
        const float th = std::max(2.0f, std::round(r.height * 0.3f));
        const Rect track{r.x, r.y + (r.height - th) * 0.5f, r.width, th};
        if (!hasPicture) Solid(track, Mul({0.18f, 0.18f, 0.2f, 0.9f}, tint));
        if (!s.fillRect) Solid({track.x, track.y, track.width * n, track.height}, Mul({0.95f, 0.7f, 0.15f, 1}, tint));
        if (!s.handleRect) {
            const float knob = r.height;
            // The knob is centred on the value, so at 0 and 1 half of it stands out beyond the
            // track.
            const float kx = r.x + r.width * n - knob * 0.5f;
            Solid({kx, r.y, knob, knob}, Mul({0.95f, 0.95f, 0.95f, 1}, tint));
        }
    }

    // The size in canvas units, before scaling to pixels. Best fit lays the text out for the sizes
    // it tries, which is too much for each frame, so the result is kept per text until its
    // signature changes.
    int DrawSizeOf(const ui::Text& t, const ui::WidgetVisit& v) {
        if (!t.bestFit) return t.fontSize;
        std::string sig = t.text;
        for (float f : {v.rect.width, v.rect.height, v.scale, t.lineSpacing}) sig += '|' + std::to_string(f);
        sig += '|' + std::to_string(t.minSize) + '|' + std::to_string(t.maxSize) + '|' +
               std::to_string(static_cast<int>(t.fontStyle)) + (t.wrap ? "w" : "n");
        // A new entry has an empty signature, which never equals sig with its separators, so its
        // size 0 is not returned.
        BestFit& cached = bestFit[t.id()];
        if (cached.signature == sig) return cached.size;
        const float scale = v.scale;
        cached.size = t.DrawSize(v.canvasRect.size(), [&](int size) {
            const int px = static_cast<int>(std::lround(static_cast<float>(size) * scale));
            TextLines l = LayoutText(fonts, t.fontStyle, px, t.text, v.rect.width, t.wrap, t.lineSpacing);
            return ui::Vec2{l.width() / scale, l.height() / scale};
        });
        // Stored last, so if the search throws, the new signature is not tied to an old size.
        cached.signature = std::move(sig);
        return cached.size;
    }

    void DrawText(const ui::WidgetVisit& v, const ui::Text& t) {
        if (t.text.empty() || t.color.a <= 0 || !fonts.ok()) return;
        const int px = static_cast<int>(std::lround(static_cast<float>(DrawSizeOf(t, v)) * v.scale));
        // Text outside 1 to 512 pixels is left out, not drawn at the nearest allowed size.
        if (px <= 0 || px > 512) return;
        const TextLines lines = LayoutText(fonts, t.fontStyle, px, t.text, v.rect.width, t.wrap, t.lineSpacing);
        if (const auto* shadow = v.object->GetComponent<ui::Shadow>(); shadow && shadow->enabled()) {
            Color c = shadow->effectColor;
            // The shadow fades with its text: 0.5 under a text of alpha 0.4 becomes 0.2. It is
            // emitted first, so the text covers it.
            c.a *= t.color.a;
            // Whole pixels, as the atlas is sampled with nearest and the glyphs must sit on the
            // pixel grid.
            const ui::Vec2 d{std::round(shadow->effectDistance.x * v.scale), std::round(shadow->effectDistance.y * v.scale)};
            EmitText(v, t, lines, px, d, c);
        }
        EmitText(v, t, lines, px, {}, t.color);
    }

    void EmitText(const ui::WidgetVisit& v, const ui::Text& t, const TextLines& lines, int px, ui::Vec2 offset,
                  const Color& color) {
        const int a = static_cast<int>(t.alignment);
        // Relies on the alignments being numbered row by row from the upper left: 5 is row 1,
        // column 2, the middle right.
        const int row = a / 3, col = a % 3;  // row 0 upper, col 0 left
        const Rect& r = v.rect;
        const float h = lines.height();
        float top = r.y + r.height;
        // The block's top when centred: height 100 with 40 of text gives 70, leaving 30 above and
        // below.
        if (row == 1) top = r.y + (r.height + h) * 0.5f;
        if (row == 2) top = r.y + h;
        float baseline = std::round(top - lines.metrics.ascender) + offset.y;
        const float k = 1.0f / FontAtlas::kSize;
        for (const auto& line : lines.lines) {
            float x = r.x;
            if (col == 1) x = r.x + (r.width - line.width) * 0.5f;
            if (col == 2) x = r.x + r.width - line.width;
            float pen = std::round(x) + offset.x;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const char32_t cp = lines.text[i] == U'\t' ? U' ' : lines.text[i];
                const FontAtlas::Glyph* g = fonts.GlyphFor(t.fontStyle, px, cp);
                if (!g) continue;
                if (g->w > 0) {
                    // The pen keeps its fractions and just the bitmap is rounded, so the error
                    // stays within half a pixel instead of growing along the line.
                    const float gx = std::round(pen) + static_cast<float>(g->left);
                    // From the baseline up to the bitmap's top, then down by its height: baseline
                    // 100, top 12 and height 15 give 97, a glyph reaching 3 pixels below the line.
                    const float gy = baseline + static_cast<float>(g->top) - static_cast<float>(g->h);
                    Quad({gx, gy, static_cast<float>(g->w), static_cast<float>(g->h)}, static_cast<float>(g->x) * k,
                         static_cast<float>(g->y + g->h) * k, static_cast<float>(g->x + g->w) * k,
                         static_cast<float>(g->y) * k, color, 0, kGlyphMode);
                }
                // Must match the widths LayoutText used, tabs included, or centred and
                // right-aligned lines end in the wrong place.
                pen += lines.text[i] == U'\t' ? fonts.Advance(t.fontStyle, px, U' ') * 4 : g->advance;
            }
            // The step is rounded to keep each baseline on a whole pixel; lines go down, so y
            // falls.
            baseline -= std::round(lines.lineStep);
        }
    }

    void Visit(const ui::WidgetVisit& v) {
        // Points into the visit, so it is reset once the widget is drawn.
        place = v.moved ? &v.placement : nullptr;
        Draw(v);
        place = nullptr;
        // A copy is kept because the frame is drawn after the walk, over all widgets.
        if (v.object == focusObject) focusVisit = v;
    }

    // The gamepad's focus: a gold frame standing off the widget, dark
    // edged so it reads on light and dark alike, with a sight's corner
    // marks and a slow pulse. Drawn over everything, unclipped.
    const GameObject* focusObject = nullptr;
    std::optional<ui::WidgetVisit> focusVisit;

    // The side bars stop short of the top and bottom ones, so a translucent colour is not laid on
    // twice at the corners.
    void Ring(const Rect& r, float t, const Color& c) {
        Solid({r.x, r.y, r.width, t}, c);
        Solid({r.x, r.y + r.height - t, r.width, t}, c);
        Solid({r.x, r.y + t, t, r.height - 2 * t}, c);
        Solid({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
    }

    static Rect Grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

    void DrawFocus(const ui::WidgetVisit& v) {
        place = v.moved ? &v.placement : nullptr;
        scissor = false;
        const float s = std::max(0.5f, v.scale);
        // At scale 1 the gap is 4, the gold 5 and each dark edge 1, so the frame reaches 10 pixels
        // out. The lower bounds keep it visible on a small canvas.
        const float gap = std::round(4 * s), t = std::max(3.0f, std::round(5 * s)), edge = std::max(1.0f, std::round(s));
        // Swings between 0.7 and 1, about once every 1.6 seconds.
        const float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(engine.realtimeSinceStartup()) * 4.0f);
        const Color gold{1.0f, 0.78f, 0.18f, pulse};
        Solid(v.rect, {1, 1, 1, 0.12f});  // the face lifts a little
        // A soft glow beyond the frame, fading out.
        const float outer = gap + t + edge;
        // Three rings, each further out and weaker: at scale 1 they grow the rect by 11, 13 and
        // 15, at 0.3, 0.15 and 0.1 times the pulse.
        for (int i = 0; i < 3; ++i) {
            Ring(Grow(v.rect, outer + edge + 2 * s * static_cast<float>(i)), 2 * s,
                 {1.0f, 0.78f, 0.18f, 0.3f * pulse / static_cast<float>(i + 1)});
        }
        Ring(Grow(v.rect, outer), edge, {0, 0, 0, 0.6f});  // dark edges: it reads on any colour
        Ring(Grow(v.rect, gap + t), t, gold);
        Ring(Grow(v.rect, gap), edge, {0, 0, 0, 0.5f});
        // Corner marks, heavier than the frame, as a scope's.
        const Rect o = Grow(v.rect, outer);
        // A third of the side at most, so marks at neighbouring corners do not meet on a small
        // widget. Their thickness k spans the gold and both dark edges.
        const float len = std::min({std::round(22 * s), o.width / 3, o.height / 3}), k = t + 2 * edge;
        const Color mark{1.0f, 0.92f, 0.6f, 1};
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 picks right and bit 1 top; each corner gets one flat and one upright bar.
            const bool right = (corner & 1) != 0, top = (corner & 2) != 0;
            const float x = right ? o.x + o.width - len : o.x, y = top ? o.y + o.height - k : o.y;
            const float vx = right ? o.x + o.width - k : o.x, vy = top ? o.y + o.height - len : o.y;
            Solid({x, y, len, k}, mark);
            Solid({vx, vy, k, len}, mark);
        }
        place = nullptr;
    }

    // Sets the clip, then draws image, toggle, slider and text in that order, later ones on top.
    void Draw(const ui::WidgetVisit& v) {
        const GameObject& o = *v.object;
        scissor = v.clipped;
        if (scissor) {
            const Rect c = Snap(v.clip);
            sx = static_cast<GLint>(c.x);
            sy = static_cast<GLint>(c.y);
            sw = static_cast<GLsizei>(std::max(0.0f, c.width));
            sh = static_cast<GLsizei>(std::max(0.0f, c.height));
            // Nothing of the widget can show, so no batch is opened for it.
            if (sw == 0 || sh == 0) return;
        }
        const bool hiddenMark = hidden.count(o.id()) > 0;
        const auto* img = o.GetComponent<ui::Image>();
        if (img && img->enabled() && !hiddenMark) DrawImage(v, *img);
        if (const auto* t = o.GetComponent<ui::Toggle>(); t && t->enabled()) {
            if (GameObject* mark = t->graphic.get()) {
                // Noted by id and acted on when the walk reaches the mark itself, so the toggle
                // has to be visited before its mark.
                if (!t->isOn()) hidden.insert(mark->id());
            } else if (!img) {
                DrawToggle(v, *t);
            }
        }
        // The slider draws its own track unless an enabled image is there to serve as one.
        if (const auto* s = o.GetComponent<ui::Slider>(); s && s->enabled()) DrawSlider(v, *s, img && img->enabled());
        if (const auto* t = o.GetComponent<ui::Text>(); t && t->enabled() && !hiddenMark) DrawText(v, *t);
    }

    bool gathered = false;
    int lastWidth = 0, lastHeight = 0;

    // Rebuilds the lists for a drawable of w by h pixels. An early return leaves gathered off, and
    // Submit and TakeScreenTint then do nothing.
    void Gather(int w, int h) {
        gathered = false;
        if (w <= 0 || h <= 0) return;
        if (!glReady) InitGl();
        if (!shader.ok()) return;
        gathered = true;
        lastWidth = w;
        lastHeight = h;
        ++frame;
        // Comes before any glyph is asked for: it may wipe the atlas, and coordinates taken
        // earlier in the frame would then point at other glyphs.
        fonts.BeginFrame();
        verts.clear();
        batches.clear();
        hidden.clear();
        auto& navigator = ui::FocusNavigator::Of(engine);
        if (navigator.shownFocus()) navigator.Refresh(engine, AppFacts::Of(engine).screenSize);
        // Asked again after Refresh, so that the frame goes round the focus as it stands now.
        focusObject = navigator.shownFocus();
        focusVisit.reset();
        try {
            ui::VisitWidgets(engine, {static_cast<float>(w), static_cast<float>(h)}, false,
                             [&](const ui::WidgetVisit& v) { Visit(v); });
            if (focusVisit) DrawFocus(*focusVisit);
            // A walk that succeeds arms the log again, so a later failure is reported too.
            failedLogged = false;
        } catch (const std::exception& e) {
            // The frame goes on with what was gathered; one line, not one per frame.
            if (!failedLogged) Log::Error(std::string("UI drawing failed: ") + e.what());
            failedLogged = true;
        }
        if (frame % 60 == 0) SweepSprites();
        // Best-fit sizes of texts long gone (rebuilt lists) are dropped now and then.
        if (bestFit.size() > kMaxBestFits) bestFit.clear();
    }

    // The first two triangles, when they are one unclipped plain quad over
    // the whole screen (a flash), become a tint of the frame beneath.
    bool TakeScreenTint(float w, float h, float rgba[4]) {
        if (!gathered || batches.empty() || verts.size() < 6) return false;
        Batch& first = batches.front();
        // After a successful take no batch starts at vertex 0, so a second call for the same frame
        // returns false.
        if (!first.plain || first.scissor || first.first != 0 || first.count < 6) return false;
        const Vertex& c = verts[0];
        for (std::size_t i = 0; i < 6; ++i) {
            const Vertex& q = verts[i];
            if (q.r != c.r || q.g != c.g || q.b != c.b || q.a != c.a) return false;
            // A corner strictly inside the screen rules the quad out; corners on or beyond the
            // border pass.
            if ((q.x > 0 && q.x < w) || (q.y > 0 && q.y < h)) return false;
        }
        // Both triangles of a quad from Quad(): corners (0, 0) to (w, h).
        const Vertex& a = verts[0];
        const Vertex& e = verts[2];
        if (!(a.x <= 0 && a.y <= 0 && e.x >= w && e.y >= h)) return false;
        const float alpha = c.a / 255.0f;
        // Premultiplied like the rest: red 255 at alpha 51 gives 0.2 and alpha 0.2.
        rgba[0] = c.r / 255.0f * alpha;
        rgba[1] = c.g / 255.0f * alpha;
        rgba[2] = c.b / 255.0f * alpha;
        rgba[3] = alpha;
        // The vertices stay in verts and are stepped over; erasing them would shift the start of
        // the other batches.
        first.first += 6;
        first.count -= 6;
        if (first.count == 0) batches.erase(batches.begin());
        return true;
    }

    // Draws what Gather left, once: gathered goes off, so a second call without a new Gather draws
    // nothing.
    void Submit(int w, int h) {
        if (!gathered || batches.empty()) return;
        gathered = false;

        // These four switches are put back at the end; the viewport, blend function and texture
        // binding stay as set here.
        const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                        blend = glIsEnabled(GL_BLEND), scissorOn = glIsEnabled(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Premultiplied alpha throughout: pictures at upload, tints and glyphs in the shader.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao.id());
        gl::StreamData(GL_ARRAY_BUFFER, vbo, verts.data(), verts.size() * sizeof(Vertex));
        glActiveTexture(GL_TEXTURE0);
        // Neither 0 nor -1 matches a real choice, so the first batch sets its program and the
        // first textured one its texture.
        GLuint bound = 0;
        int program = -1;
        for (const Batch& b : batches) {
            if (program != (b.plain ? 1 : 0)) {
                program = b.plain ? 1 : 0;
                shader.Use(static_cast<float>(w), static_cast<float>(h), b.plain);
            }
            if (b.scissor) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(b.sx, b.sy, b.sw, b.sh);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            const GLuint texture = b.sprite ? b.sprite : fonts.texture();
            // A plain batch samples nothing, so the texture bound before it still counts for the
            // next one.
            if (!b.plain && texture != bound) {
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
        glBindVertexArray(0);
        glUseProgram(0);
        auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        restore(GL_DEPTH_TEST, depth);
        restore(GL_CULL_FACE, cull);
        restore(GL_BLEND, blend);
        restore(GL_SCISSOR_TEST, scissorOn);
    }
};

// Opens the fonts but makes no GL objects; those wait for the first Gather.
UiRenderer::UiRenderer(tw::Engine& engine, std::filesystem::path assetsDir)
    : impl_(std::make_unique<Impl>(engine, assetsDir)) {}
UiRenderer::~UiRenderer() = default;
void UiRenderer::Draw(int drawableWidth, int drawableHeight) {
    impl_->Gather(drawableWidth, drawableHeight);
    impl_->Submit(drawableWidth, drawableHeight);
}
void UiRenderer::Gather(int drawableWidth, int drawableHeight) { impl_->Gather(drawableWidth, drawableHeight); }
// Call between Gather and Submit. It compares against the size given to the last Gather that went
// through.
bool UiRenderer::TakeScreenTint(float rgba[4]) {
    return impl_->TakeScreenTint(static_cast<float>(impl_->lastWidth), static_cast<float>(impl_->lastHeight), rgba);
}
void UiRenderer::Submit(int drawableWidth, int drawableHeight) { impl_->Submit(drawableWidth, drawableHeight); }
// The batches outlive Submit, so this can be read after drawing; a batch emptied by TakeScreenTint
// is not counted.
int UiRenderer::lastDrawCalls() const { return static_cast<int>(impl_->batches.size()); }

}  // namespace tw::render
