/*
 * Paints weapon pictures from code, with no image files. DrawWeapon picks a design function and a
 * finish from the kind and variant, and the design fills shapes into a fresh Raster. Shapes are
 * laid over one another in call order, so the order of lines in a design is its layering, and
 * moving a line can hide or expose a part. Once the design is done, Outline puts ink beneath it
 * and Take turns the float pixels into bytes.
 */
#include "scenes/WeaponArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace Scenes {

namespace {

// Components may pass 1 while a colour is being shaded; Raster::Over clamps them before blending.
struct Rgb {
    float r, g, b;
};
struct P {
    float x, y;
};
using Contour = std::vector<P>;

Rgb Scaled(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// One finish: the colours of a weapon's parts.
struct Finish {
    // By and large steel goes to receivers and barrels, polymer to grips and magazines, furniture
    // to stocks and handguards, and detail to ports, guards and other dark parts.
    Rgb steel, polymer, furniture, detail;
};
// Besides its place in the last finish, this is the stock colour BoltSniper falls back to under
// the first one.
constexpr Rgb kWood{0.62f, 0.40f, 0.22f};
constexpr Rgb kTan{0.72f, 0.62f, 0.45f};
constexpr Rgb kOlive{0.42f, 0.47f, 0.31f};
constexpr Rgb kLens{0.30f, 0.62f, 0.82f};
constexpr Rgb kRed{0.95f, 0.22f, 0.16f};
constexpr Rgb kWhite{1, 1, 1};
// Black furniture first; later rounds of a kind's designs in tan, olive
// and a blued steel with wood.
constexpr std::array<Finish, 4> kFinishes{{
    {{0.62f, 0.65f, 0.70f}, {0.33f, 0.35f, 0.38f}, {0.33f, 0.35f, 0.38f}, {0.12f, 0.13f, 0.14f}},
    {{0.56f, 0.56f, 0.54f}, kTan, kTan, {0.16f, 0.14f, 0.11f}},
    {{0.52f, 0.55f, 0.58f}, kOlive, kOlive, {0.12f, 0.13f, 0.10f}},
    {{0.40f, 0.46f, 0.56f}, {0.30f, 0.31f, 0.34f}, kWood, {0.10f, 0.11f, 0.13f}},
}};

// Shapes in layout units (y down) filled into premultiplied pixels with
// 4 x 4 coverage samples, each shape shaded lighter at its top edge.
class Raster {
public:
    // Every pixel starts fully transparent, with four floats each.
    Raster()
        : w_(kWeaponPictureWidth * kWeaponPicturePixelsPerUnit),
          h_(kWeaponPictureHeight * kWeaponPicturePixelsPerUnit),
          px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0.0f) {}

    // Even-odd fill of the contours: an inner contour cuts a hole.
    void Shape(const std::vector<Contour>& contours, Rgb c, float shade = 0.35f, float alpha = 1) {
        // Each pixel row is cut into four scanlines. Along a scanline the cover is worked out from
        // the exact span ends, so only the vertical direction is sampled.
        constexpr int kSub = 4;
        const float s = kScale;
        // The extents start inside out, so a shape without points fails the size test below and
        // draws nothing.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Contour& k : contours)
            for (P p : k) {
                minX = std::min(minX, p.x * s);
                maxX = std::max(maxX, p.x * s);
                minY = std::min(minY, p.y * s);
                maxY = std::max(maxY, p.y * s);
            }
        // Leaving here for a flat shape also keeps the height that the shading divides by above
        // zero.
        if (maxX <= minX || maxY <= minY) return;
        // The pixel window is cut to the picture, so shapes may hang over its edges. px1 and py1
        // are exclusive.
        const int px0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int px1 = std::min(w_, static_cast<int>(std::ceil(maxX)) + 1);
        const int py0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int py1 = std::min(h_, static_cast<int>(std::ceil(maxY)) + 1);
        if (px0 >= px1 || py0 >= py1) return;
        std::vector<float> row(static_cast<std::size_t>(px1 - px0));
        std::vector<float> xs;
        for (int py = py0; py < py1; ++py) {
            std::fill(row.begin(), row.end(), 0.0f);
            for (int sub = 0; sub < kSub; ++sub) {
                // The scanlines lie at 0.125, 0.375, 0.625 and 0.875 of the pixel's height.
                const float y = static_cast<float>(py) + (static_cast<float>(sub) + 0.5f) / kSub;
                xs.clear();
                for (const Contour& k : contours)
                    for (std::size_t i = 0; i < k.size(); ++i) {
                        const P a{k[i].x * s, k[i].y * s};
                        const P b{k[(i + 1) % k.size()].x * s, k[(i + 1) % k.size()].y * s};
                        // An edge counts only when exactly one of its ends lies at or above the
                        // scanline. That skips horizontal edges, which would divide by zero below,
                        // and counts a corner shared by two edges once, so crossings come in
                        // pairs.
                        if ((a.y <= y) == (b.y <= y)) continue;
                        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
                    }
                // Crossings of all contours are sorted together and filled two by two. A ring
                // gives outer left, inner left, inner right, outer right: the first and last pairs
                // are filled and the middle stays open.
                std::sort(xs.begin(), xs.end());
                for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                    // Clipping the span to the window keeps the index into row within bounds.
                    const float xa = std::max(xs[i], static_cast<float>(px0));
                    const float xb = std::min(xs[i + 1], static_cast<float>(px1));
                    for (int px = static_cast<int>(std::floor(xa)); px < xb && px < px1; ++px) {
                        const float lo = std::max(xa, static_cast<float>(px));
                        const float hi = std::min(xb, static_cast<float>(px + 1));
                        // A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 of a quarter to pixels 2, 3
                        // and 4.
                        if (hi > lo) row[static_cast<std::size_t>(px - px0)] += (hi - lo) / kSub;
                    }
                }
            }
            // The shading position runs from 0 at the shape's top to 1 at its bottom. It uses the
            // uncut extents, so a shape hanging over the picture's edge keeps the same gradient.
            const float t = std::clamp((static_cast<float>(py) + 0.5f - minY) / (maxY - minY), 0.0f, 1.0f);
            // With the default shade of 0.35 the colour goes from about 1.175 times at the top to
            // 0.825 at the bottom; a shade of 0 is flat.
            const Rgb shaded = Scaled(c, 1 + shade * (0.5f - t));
            for (int px = px0; px < px1; ++px) {
                // Four full scanlines add up to 1; the cap trims rounding so that the alpha cannot
                // exceed the one asked for.
                const float a = std::min(1.0f, row[static_cast<std::size_t>(px - px0)]) * alpha;
                if (a > 0) Over(px, py, shaded, a);
            }
        }
    }
    // Points go round the outline in order; Shape joins the last back to the first.
    void Poly(std::initializer_list<P> pts, Rgb c, float shade = 0.35f) { Shape({Contour(pts)}, c, shade); }
    void Box(float x0, float y0, float x1, float y1, Rgb c, float shade = 0.35f, float alpha = 1) {
        Shape({Contour{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, c, shade, alpha);
    }
    // A polygon of 40 corners, accurate enough at these sizes. Unequal radii give an oval, and the
    // result can be handed to Shape either as a solid or as a hole.
    static Contour Circle(float cx, float cy, float rx, float ry) {
        Contour k;
        for (int i = 0; i < 40; ++i) {
            const float t = static_cast<float>(i) * 6.2831853f / 40;
            k.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
        }
        return k;
    }
    void Disc(float cx, float cy, float r, Rgb c, float shade = 0.35f) { Shape({Circle(cx, cy, r, r)}, c, shade); }
    // r0 is the inner radius and r1 the outer. Even-odd filling leaves the inside untouched, so
    // whatever was drawn there still shows.
    void Ring(float cx, float cy, float r0, float r1, Rgb c) {
        Shape({Circle(cx, cy, r1, r1), Circle(cx, cy, r0, r0)}, c, 0.2f);
    }
    // A stroke of `width` from a to b.
    void Line(P a, P b, float width, Rgb c, float alpha = 1) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        // The floor on the length avoids dividing by zero when a and b coincide; the rectangle
        // then has no area and Shape drops it.
        const float len = std::max(1e-3f, std::hypot(dx, dy));
        // Half the width along the stroke's normal. From (0,0) to (10,0) with width 2 this is
        // (0,1), giving a rectangle from y = -1 to 1 whose ends are cut square at a and b.
        const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        Shape({Contour{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}}, c, 0,
              alpha);
    }
    // A light line along a part's top edge.
    void Gleam(float x0, float x1, float y) { Box(x0, y, x1, y + 0.7f, kWhite, 0, 0.35f); }

    // An ink edge around everything drawn, beneath it, so the weapon reads
    // on a dark card as on a light one.
    void Outline(Rgb ink, float radiusPx) {
        // One neighbour that an edge pixel inks, as an offset and the share of its cover passed
        // on.
        struct Tap {
            int dx, dy;
            float weight;
        };
        std::vector<Tap> taps;
        const int r = static_cast<int>(std::ceil(radiusPx));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                // The weight fades over the last pixel of the radius. For 1.6 a direct neighbour
                // gets 1, a diagonal one about 0.69, one two pixels away 0.1, and anything further
                // none.
                const float weight = std::clamp(radiusPx + 0.5f - d, 0.0f, 1.0f);
                if (weight > 0 && (dx || dy)) taps.push_back({dx, dy, weight});
            }
        // Each drawn pixel at an edge spreads its cover to its neighbours;
        // one inside the shape reaches only pixels its edge covers already.
        std::vector<float> around(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0.0f);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float a = Alpha(x, y);
                if (a <= 0) continue;
                // The bounds tests come first because they guard the four neighbour reads. Pixels
                // on the picture's border are therefore never skipped.
                if (x > 0 && y > 0 && x + 1 < w_ && y + 1 < h_ && Alpha(x - 1, y) >= 1 && Alpha(x + 1, y) >= 1 &&
                    Alpha(x, y - 1) >= 1 && Alpha(x, y + 1) >= 1) {
                    continue;
                }
                for (const Tap& t : taps) {
                    const int nx = x + t.dx, ny = y + t.dy;
                    if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                    float& at = around[Index(nx, ny)];
                    // Taking the maximum instead of a sum keeps the ink from building up where
                    // several edge pixels reach the same place, and makes the result independent
                    // of scan order.
                    at = std::max(at, a * t.weight);
                }
            }
        // The ink is added in a separate pass, so the loop above reads only the cover the design
        // left and the edge does not grow from its own ink.
        for (std::size_t i = 0; i < around.size(); ++i) {
            float* p = &px_[i * 4];
            // Ink fills only what the pixel leaves open, which puts it beneath the drawing. A
            // pixel with alpha 0.25 and full ink around it takes 0.75 and becomes opaque.
            const float a = around[i] * (1 - p[3]);
            p[0] += ink.r * a;
            p[1] += ink.g * a;
            p[2] += ink.b * a;
            p[3] += a;
        }
    }

    // Divides the alpha back out, so the bytes hold straight, not premultiplied, colour. Pixels
    // with no cover become zero in all channels, which also avoids dividing by zero.
    WeaponPicture Take() const {
        WeaponPicture out;
        out.width = w_;
        out.height = h_;
        out.rgba.resize(px_.size());
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            const float a = px_[i + 3];
            for (std::size_t k = 0; k < 3; ++k) out.rgba[i + k] = Byte(a > 0 ? px_[i + k] / a : 0);
            out.rgba[i + 3] = Byte(a);
        }
        return out;
    }

private:
    // Designs stay in layout units and Shape applies this factor, so a change of resolution leaves
    // them alone. Outline's radius is in pixels and does not scale along.
    static constexpr float kScale = static_cast<float>(kWeaponPicturePixelsPerUnit);
    // Counts pixels row by row without a bounds check; callers keep x and y inside the picture and
    // multiply by 4 to reach the floats in px_.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
    }
    float Alpha(int x, int y) const { return px_[Index(x, y) * 4 + 3]; }
    // Lays a colour over the pixel in premultiplied form. The colour is clamped first so that no
    // channel ends up larger than the alpha. A cover of 0.5 over an alpha of 0.5 gives 0.75.
    void Over(int x, int y, Rgb c, float a) {
        float* p = &px_[Index(x, y) * 4];
        p[0] = std::clamp(c.r, 0.0f, 1.0f) * a + p[0] * (1 - a);
        p[1] = std::clamp(c.g, 0.0f, 1.0f) * a + p[1] * (1 - a);
        p[2] = std::clamp(c.b, 0.0f, 1.0f) * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128.
    static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    // Must stay declared ahead of px_: members are initialised in this order, and the constructor
    // sizes px_ from these two.
    int w_, h_;
    // Premultiplied red, green, blue and alpha, top row first.
    std::vector<float> px_;
};

// --- parts shared by the designs ---------------------------------------------

// A pistol grip raked back from its top front corner.
void Grip(Raster& r, float x, float top, float width, float length, float rake, Rgb c) {
    // The foot is shifted back by the rake and its rear corner is clipped. Carbine's grip runs
    // from 66 to 77 at the top and from 58 to 70 at the foot.
    r.Poly({{x, top}, {x + width, top}, {x + width - rake, top + length}, {x - rake - 1, top + length},
            {x - rake - 1.5f, top + length - 3}},
           c, 0.25f);
    // Grooves across it for the fingers.
    for (float y = top + 6; y < top + length - 4; y += 4) {
        // The rear edge slides back in proportion to the depth, so the grooves follow the rake.
        const float left = x - rake * (y - top) / length;
        r.Line({left + 1.5f, y}, {left + width - 1.5f, y}, 0.8f, Scaled(c, 0.7f));
    }
}

// A magazine hanging from `top`, curving forward by `curve` at its foot.
void Magazine(Raster& r, float x, float top, float width, float length, float curve, Rgb c) {
    Contour k;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        // The shift grows with the square of the depth, so the magazine leaves the receiver almost
        // straight and bends mostly near its foot.
        k.push_back({x + curve * t * t, top + length * t});
    }
    // This side is walked from the foot upwards so that both loops form one outline; walking it
    // down would make the sides cross.
    for (int i = n; i >= 0; --i) {
        const float t = static_cast<float>(i) / n;
        // The front edge bends 15% further, which widens the foot. With a curve of 11,
        // AssaultRifle's foot runs from 101 to about 115.7.
        k.push_back({x + width + curve * t * t * 1.15f, top + length * t - (i == n ? 1.5f : 0)});
    }
    r.Shape({k}, c, 0.25f);
    // A darker base plate over the last 2.5 units, standing out half a unit on each side and
    // hiding the uneven foot.
    r.Box(x + curve - 0.5f, top + length - 2.5f, x + width + curve * 1.15f + 0.5f, top + length, Scaled(c, 0.7f), 0);
}

// Three strokes, open at the top where the receiver closes the loop. The trigger starts 45% of the
// way forward and leans back slightly, ending at 70% of the depth.
void TriggerGuard(Raster& r, float x0, float x1, float top, float depth, Rgb c) {
    r.Line({x0, top}, {x0 + 2, top + depth}, 1.6f, c);
    r.Line({x0 + 2, top + depth}, {x1, top + depth}, 1.6f, c);
    r.Line({x1, top + depth}, {x1, top}, 1.6f, c);
    r.Line({x0 + (x1 - x0) * 0.45f, top}, {x0 + (x1 - x0) * 0.40f, top + depth * 0.7f}, 1.4f, c);  // the trigger
}

// A rail of teeth along the top of a part.
void Rail(Raster& r, float x0, float x1, float y, Rgb c, Rgb gap) {
    r.Box(x0, y, x1, y + 3, c, 0.2f);
    // The gaps are painted in the upper part of the strip, not cut out, so the rail's silhouette
    // stays a plain bar.
    for (float x = x0 + 2; x < x1 - 2; x += 4) r.Box(x, y, x + 1.6f, y + 1.6f, gap, 0);
}

void Vents(Raster& r, float x0, float x1, float y0, float y1, float pitch, Rgb c) {
    // The pitch must be positive or the loop does not end. A slot is 2.6 wide but is tested with
    // 2, so the last may pass x1 by up to 0.6. From 126 to 164 with pitch 7 there are six, the
    // last starting at 161.
    for (float x = x0; x + 2 < x1; x += pitch) r.Box(x, y0, x + 2.6f, y1, c, 0);
}

// A telescopic sight over the receiver: eyepiece, tube, turret and the
// objective's bell, on two rings.
void Scope(Raster& r, float x0, float x1, float yc, float tube, float bell, float mountY, const Finish& f) {
    // tube and bell are half-heights around the centre line yc, and mountY is where the feet of
    // the rings end. The darker polymer sets the sight off from parts in the plain colour.
    const Rgb body = Scaled(f.polymer, 0.85f);
    // Both rings start one unit inside the tube and are drawn before it, so the tube hides the
    // joint.
    r.Box(x0 + 10, yc + tube - 1, x0 + 16, mountY, f.detail, 0.1f);
    r.Box(x1 - 26, yc + tube - 1, x1 - 20, mountY, f.detail, 0.1f);
    r.Poly({{x0, yc - tube - 1.5f}, {x0 + 12, yc - tube - 1.5f}, {x0 + 16, yc - tube}, {x0 + 16, yc + tube},
            {x0 + 12, yc + tube + 1.5f}, {x0, yc + tube + 1.5f}},
           body);
    r.Box(x0 + 16, yc - tube, x1 - 18, yc + tube, body);
    r.Poly({{x1 - 18, yc - tube}, {x1 - 8, yc - bell}, {x1, yc - bell}, {x1, yc + bell}, {x1 - 8, yc + bell},
            {x1 - 18, yc + tube}},
           body);
    // The turret sits four units behind the middle: for a scope from 82 to 160 it is centred at
    // 117.
    const float mid = (x0 + x1) / 2 - 4;
    r.Box(mid - 4, yc - tube - 5, mid + 4, yc - tube, f.detail, 0.2f);
    r.Box(mid - 2.5f, yc + tube, mid + 2.5f, yc + tube + 3, f.detail, 0.2f);
    r.Box(x1 - 1.2f, yc - bell + 1, x1 + 0.6f, yc + bell - 1, kLens, 0.5f);
    r.Gleam(x0 + 16, x1 - 18, yc - tube + 0.8f);
}

void Muzzle(Raster& r, float x0, float x1, float yc, float half, Rgb c, Rgb slot, int slots) {
    r.Box(x0, yc - half, x1, yc + half, c, 0.4f);
    // Dividing by one more than the number of slots leaves equal spaces at both ends. Two slots
    // between 198 and 208 fall at about 201.3 and 204.7.
    const float step = (x1 - x0) / static_cast<float>(slots + 1);
    for (int i = 1; i <= slots; ++i) r.Box(x0 + step * i - 0.8f, yc - half + 1.2f, x0 + step * i + 0.8f, yc + half - 1.2f, slot, 0);
}

// half is half the barrel's thickness, measured from the centre line yc.
void Barrel(Raster& r, float x0, float x1, float yc, float half, Rgb c) {
    r.Box(x0, yc - half, x1, yc + half, c, 0.6f);
    r.Gleam(x0, x1, yc - half + 0.5f);
}

// --- the designs, muzzle to the right ----------------------------------------

void Carbine(Raster& r, const Finish& f) {
    // Buffer tube and a telescopic stock.
    r.Box(30, 39, 60, 46, f.steel);
    r.Poly({{12, 34}, {34, 37}, {34, 55}, {12, 62}}, f.furniture);
    r.Box(12, 34, 15, 62, f.detail, 0.1f);
    // The barrel starts two units inside the handguard, which is drawn later and covers its rear
    // end. The muzzle in turn starts two units before the barrel ends, so no gap can show.
    Barrel(r, 166, 200, 43, 2.2f, f.steel);
    Muzzle(r, 198, 208, 43, 3.8f, f.detail, Scaled(f.steel, 0.6f), 2);
    r.Poly({{158, 37}, {162, 28}, {164, 28}, {166, 37}}, f.detail, 0);  // front sight
    // Magazine and grip begin at 52 and come before the lower receiver, which reaches 53 and hides
    // their tops. Most of the designs join these parts the same way.
    Magazine(r, 92, 52, 11, 30, 4, f.polymer);
    Grip(r, 66, 52, 11, 25, 7, f.polymer);
    r.Box(58, 34, 120, 44, f.steel);
    r.Box(62, 44, 112, 53, f.polymer);
    r.Box(120, 36, 168, 50, f.furniture);
    Vents(r, 126, 164, 40, 46, 7, f.detail);
    Rail(r, 58, 122, 31, Scaled(f.steel, 0.8f), f.detail);
    r.Box(100, 36, 112, 41, f.detail, 0);  // ejection port
    TriggerGuard(r, 76, 91, 53, 6, f.detail);
    // A red-dot sight on the rail.
    r.Box(84, 22, 102, 31, f.polymer, 0.4f);
    r.Box(101, 23, 103, 30, kLens, 0.3f);
    // Drawn after the sight's body and lens, since a dot this small would vanish beneath either.
    r.Disc(100.5f, 26.5f, 1.1f, kRed, 0);
    r.Box(88, 19, 94, 22, f.detail, 0.1f);
    r.Gleam(58, 120, 34.5f);
}

void AssaultRifle(Raster& r, const Finish& f) {
    r.Poly({{6, 33}, {56, 38}, {56, 52}, {16, 63}, {6, 63}}, f.furniture);
    r.Line({16, 42}, {50, 43}, 1, Scaled(f.furniture, 0.7f));
    Barrel(r, 176, 214, 43, 2.2f, f.steel);
    Muzzle(r, 212, 222, 43, 3.2f, f.detail, Scaled(f.steel, 0.6f), 3);
    r.Poly({{166, 38}, {169, 23}, {173, 23}, {176, 38}}, f.steel, 0.2f);  // front sight tower
    // The strong curve sets this magazine apart from Carbine's, which bends by only 4.
    Magazine(r, 90, 52, 13, 32, 11, f.polymer);
    Grip(r, 62, 52, 11, 25, 7, f.polymer);
    r.Box(56, 34, 126, 44, f.steel);
    r.Box(60, 44, 118, 53, f.polymer);
    // A round handguard with heat ribs.
    r.Poly({{126, 37}, {176, 38}, {176, 49}, {126, 51}}, f.furniture, 0.5f);
    for (float x = 132; x < 172; x += 6) r.Line({x, 39}, {x, 49}, 1, Scaled(f.furniture, 0.6f));
    // The carry handle, its sight window cut through.
    r.Shape({Contour{{64, 34}, {70, 21}, {114, 21}, {118, 34}}, Contour{{73, 32}, {76, 25}, {108, 25}, {111, 32}}}, f.steel);
    r.Box(102, 36, 114, 41, f.detail, 0);
    TriggerGuard(r, 72, 89, 53, 6, f.detail);
    r.Gleam(56, 126, 34.5f);
}

void BattleRifle(Raster& r, const Finish& f) {
    r.Poly({{4, 29}, {20, 29}, {25, 35}, {54, 36}, {54, 53}, {12, 66}, {4, 66}}, f.furniture);
    r.Box(4, 29, 7, 66, f.detail, 0.1f);
    Barrel(r, 182, 224, 43.5f, 2.6f, f.steel);
    Muzzle(r, 222, 236, 43.5f, 5.2f, f.detail, Scaled(f.steel, 0.7f), 3);
    Magazine(r, 96, 54, 14, 36, 2, f.polymer);
    Grip(r, 62, 54, 12, 26, 7, f.polymer);
    r.Box(156, 51, 166, 70, f.polymer, 0.2f);  // foregrip
    r.Box(54, 34, 130, 45, f.steel);
    r.Box(58, 45, 124, 55, f.polymer);
    r.Box(130, 36, 182, 51, f.furniture);
    // Five openings, painted on the handguard in the detail colour and not cut through.
    for (float x = 136; x < 178; x += 9) r.Box(x, 41, x + 5, 46, f.detail, 0);
    Rail(r, 54, 178, 31, Scaled(f.steel, 0.8f), f.detail);
    // A prism sight, its objective widening forward.
    r.Box(80, 26, 84, 31, f.detail, 0);
    r.Box(104, 26, 108, 31, f.detail, 0);
    r.Poly({{70, 18}, {100, 18}, {116, 14}, {116, 29}, {100, 27}, {70, 27}}, f.polymer, 0.45f);
    r.Box(114.5f, 15, 116.5f, 28, kLens, 0.4f);
    r.Box(108, 37, 122, 42, f.detail, 0);
    TriggerGuard(r, 74, 95, 55, 6, f.detail);
    r.Gleam(54, 130, 34.5f);
}

void CompactSmg(Raster& r, const Finish& f) {
    // A folding wire stock.
    r.Line({72, 40}, {34, 40}, 3, f.steel);
    r.Line({34, 40}, {36, 58}, 3, f.steel);
    r.Line({36, 58}, {72, 51}, 3, f.steel);
    r.Box(28, 36, 35, 62, f.furniture, 0.2f);
    Barrel(r, 150, 178, 42.5f, 2.4f, f.steel);
    r.Box(176, 39.5f, 182, 45.5f, f.detail, 0.2f);
    Magazine(r, 118, 52, 10, 38, 6, f.polymer);
    Grip(r, 88, 52, 12, 26, 6, f.polymer);
    // Covers the front ends of the stock's wires, which run to 72, two units into the receiver.
    r.Box(70, 33, 150, 52, f.steel);
    // A darker band over the lower part of the same block gives two tones without changing the
    // outline.
    r.Box(70, 46, 150, 52, Scaled(f.steel, 0.75f), 0.1f);
    r.Box(112, 36, 128, 42, f.detail, 0);  // ejection port
    r.Poly({{142, 33}, {144, 26}, {147, 26}, {149, 33}}, f.detail, 0);
    r.Poly({{74, 33}, {75, 28}, {80, 28}, {81, 33}}, f.detail, 0);
    for (float x = 78; x < 108; x += 5) r.Line({x, 36}, {x, 43}, 1, Scaled(f.steel, 0.7f));
    TriggerGuard(r, 99, 117, 52, 6, f.detail);
    r.Gleam(70, 150, 33.5f);
}

void SuppressedSmg(Raster& r, const Finish& f) {
    // The second contour opens the stock. Outline works from the pixels' alpha, so the ink follows
    // the rim of the hole as well.
    r.Shape({Contour{{24, 35}, {62, 37}, {62, 50}, {32, 62}, {24, 62}}, Contour{{32, 42}, {52, 42}, {52, 48}, {34, 56}}},
            f.furniture);
    r.Box(24, 35, 27, 62, f.detail, 0.1f);
    Magazine(r, 100, 51, 11, 40, 9, f.polymer);
    Grip(r, 70, 51, 12, 26, 7, f.polymer);
    r.Box(60, 33, 130, 51, f.polymer, 0.3f);
    // Covers the upper half of the polymer block just drawn, leaving its lower half as the grip
    // frame.
    r.Box(60, 33, 130, 42, f.steel);
    Rail(r, 62, 128, 30, Scaled(f.steel, 0.8f), f.detail);
    // The suppressor: a fat tube with its baffle rings.
    r.Box(130, 35, 202, 49, Scaled(f.polymer, 0.8f), 0.6f);
    // The rings are partly transparent, so the suppressor's shading shows through them.
    for (float x = 138; x < 198; x += 10) r.Line({x, 36}, {x, 48}, 1, f.detail, 0.7f);
    r.Box(200, 36.5f, 204, 47.5f, f.detail, 0.3f);
    r.Gleam(130, 202, 35.6f);
    // An open reflex sight.
    r.Shape({Contour{{88, 19}, {106, 19}, {106, 30}, {88, 30}}, Contour{{90.5f, 21.5f}, {103.5f, 21.5f}, {103.5f, 30}, {90.5f, 30}}},
            f.detail, 0.1f);
    r.Box(102.5f, 21.5f, 103.5f, 30, kLens, 0, 0.8f);
    r.Box(108, 36, 122, 41, f.detail, 0);
    TriggerGuard(r, 81, 99, 51, 6, f.detail);
    r.Gleam(60, 130, 33.5f);
}

void DrumShotgun(Raster& r, const Finish& f) {
    r.Poly({{8, 33}, {54, 37}, {54, 54}, {14, 65}, {8, 65}}, f.furniture);
    r.Box(8, 33, 11, 65, f.detail, 0.1f);
    Barrel(r, 124, 214, 40.5f, 3.6f, f.steel);
    Rail(r, 124, 212, 34, Scaled(f.steel, 0.8f), f.detail);
    r.Box(210, 36, 219, 46, f.detail, 0.3f);
    r.Disc(212, 32, 1.6f, f.steel, 0);
    // A ribbed fore-end under the barrel.
    r.Box(130, 44, 182, 55, f.furniture, 0.4f);
    for (float y = 46.5f; y < 54; y += 2.5f) r.Line({133, y}, {179, y}, 0.8f, Scaled(f.furniture, 0.6f));
    // The grip's top edge meets the receiver's lower edge at 54, so moving one means moving the
    // other.
    Grip(r, 64, 54, 12, 24, 7, f.polymer);
    r.Box(54, 31, 124, 54, f.steel);
    r.Box(90, 35, 116, 43, f.detail, 0);  // the big ejection port
    // The drum under the receiver.
    r.Disc(110, 68, 17, f.polymer, 0.4f);
    // The drum is drawn after the receiver and reaches up to 51, so it overlaps the receiver's
    // lower edge. This ring and the two discs below go on top of it in turn.
    r.Ring(110, 68, 12, 13.5f, Scaled(f.polymer, 0.65f));
    r.Disc(110, 68, 5, f.steel);
    r.Disc(110, 68, 1.8f, f.detail, 0);
    r.Ring(112, 27, 3, 5, f.detail);  // ghost-ring sight
    // A small base that joins the ring's lowest point at 32 to the receiver's top at 31.
    r.Box(110, 30, 114, 32, f.detail, 0);
    TriggerGuard(r, 75, 92, 54, 6, f.detail);
    r.Gleam(54, 124, 31.5f);
}

void CompactPistol(Raster& r, const Finish& f) {
    // Shifts the whole pistol to the right; x coordinates below are relative to it, so new parts
    // must add it too.
    const float dx = 10;
    r.Box(dx + 78, 50, dx + 150, 58, f.polymer, 0.2f);
    for (float x = dx + 128; x < dx + 148; x += 4) r.Box(x, 56, x + 2, 58, f.detail, 0);
    // A raked grip with its stippling and the magazine's base.
    r.Poly({{dx + 82, 55}, {dx + 108, 55}, {dx + 101, 88}, {dx + 74, 88}, {dx + 74, 84}}, f.polymer, 0.25f);
    // Each row of dots starts and ends further back than the one above, following the rake of the
    // grip. The row at 62 starts at dx + 82.25, the one at 82 at dx + 77.25.
    for (float y = 62; y < 84; y += 4)
        for (float x = dx + 84 - (y - 55) * 0.25f; x < dx + 100 - (y - 55) * 0.22f; x += 4) r.Disc(x, y, 0.7f, Scaled(f.polymer, 0.65f), 0);
    r.Box(dx + 73, 86, dx + 102, 90, f.detail, 0.2f);
    r.Shape({Contour{{dx + 106, 55}, {dx + 130, 55}, {dx + 128, 66}, {dx + 110, 66}},
             Contour{{dx + 109, 57}, {dx + 126, 57}, {dx + 125, 63.5f}, {dx + 111, 63.5f}}},
            f.detail, 0.1f);
    r.Line({dx + 115, 56}, {dx + 113, 62}, 1.5f, f.detail);
    // The slide: serrations behind, the port, the sights.
    r.Box(dx + 70, 36, dx + 164, 50, f.steel, 0.4f);
    for (float x = dx + 74; x < dx + 92; x += 3) r.Line({x, 38}, {x, 48}, 1, Scaled(f.steel, 0.6f));
    r.Box(dx + 112, 38, dx + 128, 43, f.detail, 0);
    r.Box(dx + 160, 33, dx + 163, 36, f.detail, 0);
    r.Box(dx + 72, 33, dx + 78, 36, f.detail, 0);
    r.Box(dx + 164, 41, dx + 166, 46, f.detail, 0);
    r.Gleam(dx + 70, dx + 164, 36.3f);
}

void HeavyPistol(Raster& r, const Finish& f) {
    // Drawn first so that the frame and slide, which begin at 60, hide its front and only the rear
    // shows.
    r.Disc(58, 35, 4, f.detail);  // the hammer
    r.Box(60, 48, 164, 58, f.polymer, 0.2f);
    // A long grip with an extended magazine below it.
    r.Poly({{66, 55}, {98, 55}, {90, 86}, {58, 86}, {58, 82}}, f.furniture, 0.25f);
    // Moving back a quarter unit for each unit of depth keeps the grooves close to parallel with
    // the grip's sides.
    for (float y = 60; y < 82; y += 4) r.Line({68 - (y - 55) * 0.25f, y}, {92 - (y - 55) * 0.25f, y}, 0.9f, Scaled(f.furniture, 0.65f));
    // The grip ends at 86, so this block and the steel plate below it read as the part of the
    // magazine that sticks out.
    r.Box(60, 86, 89, 93, f.polymer, 0.2f);
    r.Box(58, 92, 91, 95, f.steel, 0.2f);
    r.Shape({Contour{{96, 55}, {128, 55}, {126, 70}, {100, 70}}, Contour{{99, 57.5f}, {124.5f, 57.5f}, {123, 67}, {102, 67}}},
            f.detail, 0.1f);
    r.Line({106, 56}, {104, 64}, 1.8f, f.detail);
    // A massive slide with its flat top rib and a ported barrel.
    r.Poly({{60, 34}, {180, 34}, {186, 38}, {186, 50}, {60, 50}}, f.steel, 0.45f);
    r.Box(60, 30, 184, 34, Scaled(f.steel, 0.8f), 0.2f);
    for (float x = 64; x < 86; x += 3.5f) r.Line({x, 37}, {x, 48}, 1.1f, Scaled(f.steel, 0.6f));
    r.Box(112, 37, 134, 43, f.detail, 0);
    for (float x = 160; x < 180; x += 5) r.Box(x, 35, x + 2.5f, 39, f.detail, 0);
    r.Box(178, 27, 182, 30, f.detail, 0);
    r.Box(62, 27, 70, 30, f.detail, 0);
    r.Gleam(60, 184, 30.3f);
}

void BoltSniper(Raster& r, const Finish& f) {
    // Under the first finish the stock turns from black to wood. The test looks at red alone,
    // which works because no other finish's furniture has the same red; giving one that value
    // would turn its stock to wood too.
    const Rgb wood = f.furniture.r == kFinishes[0].furniture.r ? kWood : f.furniture;
    Barrel(r, 160, 228, 41.5f, 1.9f, f.steel);
    r.Box(226, 39, 230, 44, f.steel, 0.3f);
    // A classic stock in one piece from butt to fore-end, its grain drawn.
    r.Poly({{4, 36}, {24, 38}, {58, 42}, {88, 42}, {162, 43}, {162, 50}, {88, 53}, {74, 54}, {62, 62}, {50, 61},
            {30, 53}, {4, 67}},
           wood, 0.3f);
    // The grain lines lie 2.6 apart at the butt and 1.2 apart at the front, so they draw together
    // as the stock narrows.
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i);
        r.Line({12, 44 + 2.6f * k}, {66, 46 + 1.2f * k}, 0.7f, Scaled(wood, 0.75f), 0.7f);
    }
    r.Box(4, 36, 8, 67, f.detail, 0.1f);
    r.Box(84, 36, 132, 46, f.steel);
    // The bolt's handle, down and back, with its knob.
    r.Line({114, 43}, {106, 55}, 2.2f, f.steel);
    r.Disc(105.5f, 56.5f, 3.6f, f.steel);
    r.Box(98, 53, 120, 56, f.detail, 0.1f);  // floorplate
    TriggerGuard(r, 84, 98, 54, 6, f.detail);
    // The mount height of 36 is the receiver's top, so the rings stand on it; the two have to move
    // together.
    Scope(r, 82, 160, 26, 3.6f, 6.5f, 36, f);
    r.Gleam(84, 132, 36.4f);
}

void AntiMateriel(Raster& r, const Finish& f) {
    // Bipod legs, down and forward, under the barrel.
    r.Line({190, 48}, {180, 84}, 3, f.detail);
    r.Line({194, 48}, {206, 84}, 3, f.detail);
    r.Box(176, 83, 184, 86, f.detail, 0);
    r.Box(202, 83, 210, 86, f.detail, 0);
    // An open stock like SuppressedSmg's; the inner contour has to stay within the outer one,
    // since outside it even-odd filling would paint it solid.
    r.Shape({Contour{{2, 31}, {40, 33}, {58, 36}, {58, 54}, {12, 64}, {2, 64}}, Contour{{14, 40}, {44, 40}, {44, 50}, {18, 56}}},
            f.furniture);
    r.Box(2, 31, 6, 64, f.detail, 0.1f);
    r.Box(18, 62, 23, 80, f.steel, 0.2f);  // monopod
    r.Box(15, 79, 26, 82, f.detail, 0);
    Barrel(r, 140, 216, 43, 3.8f, f.steel);
    for (float x = 150; x < 210; x += 8) r.Line({x, 42}, {x + 5, 42}, 0.8f, Scaled(f.steel, 0.6f));
    // The muzzle brake: a block with its ports.
    r.Box(214, 35, 238, 51, f.detail, 0.3f);
    for (float x = 218; x < 236; x += 6) r.Box(x, 38, x + 3, 48, Scaled(f.steel, 0.5f), 0);
    // With no curve the magazine's sides are straight and vertical.
    Magazine(r, 100, 54, 16, 22, 0, f.polymer);
    Grip(r, 62, 54, 12, 26, 7, f.polymer);
    r.Box(56, 32, 140, 54, f.steel);
    r.Box(56, 46, 140, 54, Scaled(f.steel, 0.78f), 0.1f);
    r.Box(104, 36, 126, 42, f.detail, 0);
    TriggerGuard(r, 73, 95, 54, 6, f.detail);
    // The rings reach down to 32, the top of this design's receiver.
    Scope(r, 66, 178, 20, 4.6f, 9.5f, 32, f);
    r.Gleam(56, 140, 32.5f);
}

void MarksmanRifle(Raster& r, const Finish& f) {
    r.Box(30, 39, 54, 46, f.steel);
    r.Poly({{6, 34}, {44, 36}, {50, 40}, {50, 50}, {12, 62}, {6, 62}}, f.furniture);
    r.Box(14, 29, 40, 34, f.polymer, 0.2f);  // cheek riser
    r.Box(6, 34, 9, 62, f.detail, 0.1f);
    Barrel(r, 184, 222, 43, 2.2f, f.steel);
    Muzzle(r, 220, 230, 43, 3.6f, f.detail, Scaled(f.steel, 0.6f), 2);
    Magazine(r, 90, 52, 13, 18, 1, f.polymer);
    Grip(r, 58, 52, 11, 25, 7, f.polymer);
    r.Box(52, 34, 120, 44, f.steel);
    r.Box(56, 44, 114, 53, f.polymer);
    // A long free-floated handguard with its slots.
    r.Box(120, 35, 184, 50, f.furniture);
    // Ovals 7 units wide and 3.2 high; the first runs from 125.5 to 132.5.
    for (float x = 126; x < 180; x += 10) r.Shape({Raster::Circle(x + 3, 42.5f, 3.5f, 1.6f)}, f.detail, 0);
    // A single rail spans receiver and handguard, which differ in height by one unit. Its foot at
    // 35 overlaps the receiver's top and hides the step.
    Rail(r, 52, 184, 32, Scaled(f.steel, 0.8f), f.detail);
    r.Box(98, 36, 110, 41, f.detail, 0);
    TriggerGuard(r, 68, 88, 53, 6, f.detail);
    // Mounted at 32, the top of the rail, and drawn after it so that the rings stand in front.
    Scope(r, 62, 152, 22, 4.2f, 8, 32, f);
    r.Gleam(52, 120, 34.5f);
}

void LongRangeSniper(Raster& r, const Finish& f) {
    // A folded bipod along the fore-end.
    r.Box(142, 52, 186, 55, f.detail, 0.1f);
    // The oval is a second contour, so it cuts a thumbhole through the stock instead of painting
    // one on.
    r.Shape({Contour{{2, 30}, {30, 30}, {60, 38}, {76, 39}, {146, 40}, {146, 51}, {76, 54}, {62, 55}, {44, 65}, {2, 67}},
             Raster::Circle(52, 48, 6.5f, 4.2f)},
            f.furniture);
    r.Box(2, 30, 6, 67, f.detail, 0.1f);
    r.Box(8, 26, 32, 30, f.polymer, 0.2f);
    // A long fluted barrel and a slim brake.
    Barrel(r, 146, 222, 42.5f, 2.4f, f.steel);
    // Only two flutes fit, at 41.5 and 43.1.
    for (float y = 41.5f; y < 44; y += 1.6f) r.Line({150, y}, {218, y}, 0.6f, Scaled(f.steel, 0.6f));
    Muzzle(r, 220, 232, 42.5f, 3.4f, f.detail, Scaled(f.steel, 0.6f), 3);
    Magazine(r, 100, 52, 12, 15, 0, f.polymer);
    r.Box(76, 36, 138, 47, f.steel);
    r.Line({124, 45}, {118, 54}, 2, f.steel);
    r.Disc(117.5f, 55, 3.2f, f.steel);
    TriggerGuard(r, 80, 96, 54, 6, f.detail);
    Scope(r, 78, 176, 24, 4.6f, 10, 36, f);
    // Has to follow Scope, whose tube would otherwise cover it.
    r.Disc(126, 24, 3.5f, f.detail, 0.2f);  // parallax knob
    r.Gleam(76, 138, 36.4f);
}

void FragGrenade(Raster& r, const Finish& f) {
    // The same test as in BoltSniper, here turning the body olive under the first finish.
    const Rgb body = f.furniture.r == kFinishes[0].furniture.r ? kOlive : f.furniture;
    r.Disc(120, 58, 26, body, 0.5f);
    // Strokes are not clipped to the body, so their lengths are fitted to the disc. At y = 42 the
    // disc reaches about 20.5 units either side of its centre and the stroke 20. A different
    // radius needs new ends here and in the next loop.
    for (float y = 42; y < 78; y += 8) r.Line({100, y}, {140, y}, 1.2f, Scaled(body, 0.6f), 0.8f);
    for (float x = 106; x < 138; x += 8) r.Line({x, 36}, {x, 80}, 1.2f, Scaled(body, 0.6f), 0.8f);
    // The cap overlaps the top of the body, which begins at 32.
    r.Box(110, 24, 130, 35, f.steel, 0.4f);
    // The spoon down its side and the pin's ring.
    r.Poly({{128, 24}, {134, 24}, {146, 40}, {142, 64}, {138, 62}, {140, 42}}, f.steel, 0.3f);
    r.Ring(100, 26, 4.5f, 7, f.steel);
    r.Line({104, 28}, {111, 29}, 1.5f, f.steel);
}

using Design = void (*)(Raster&, const Finish&);

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. Their order decides which variant gets which design, so inserting one in the middle
// changes existing pictures. No list may be empty, because DrawWeapon divides by its size.
const std::vector<Design>& DesignsOf(KitWeaponKind kind) {
    static const std::vector<Design> rifles{Carbine, AssaultRifle, BattleRifle};
    static const std::vector<Design> smgs{CompactSmg, SuppressedSmg};
    static const std::vector<Design> shotguns{DrumShotgun};
    static const std::vector<Design> pistols{CompactPistol, HeavyPistol};
    static const std::vector<Design> snipers{BoltSniper, AntiMateriel, MarksmanRifle, LongRangeSniper};
    static const std::vector<Design> grenades{FragGrenade};
    switch (kind) {
        case KitWeaponKind::Smg: return smgs;
        case KitWeaponKind::Shotgun: return shotguns;
        case KitWeaponKind::Pistol: return pistols;
        case KitWeaponKind::Sniper: return snipers;
        case KitWeaponKind::Grenade: return grenades;
        // Rifles are the fallback: this case and a value outside the enum both end at the return
        // below the switch.
        case KitWeaponKind::Rifle: break;
    }
    return rifles;
}

}  // namespace

// Gives the same picture for the same kind and variant, since each call starts from an empty
// Raster and reads only constant tables.
WeaponPicture DrawWeapon(KitWeaponKind kind, int variant) {
    const std::vector<Design>& designs = DesignsOf(kind);
    const std::size_t n = designs.size();
    // A negative variant counts as 0; casting it directly would give a huge index.
    const std::size_t v = static_cast<std::size_t>(std::max(0, variant));
    Raster r;
    // The finish changes only after all designs of the kind have been used. With three rifles,
    // variant 7 gives 7 / 3 = 2, the olive finish, and 7 % 3 = 1, AssaultRifle. Variant 12 is the
    // same as variant 0.
    const Finish& finish = kFinishes.at(v / n % kFinishes.size());
    designs.at(v % n)(r, finish);
    // Must come after the design: a part drawn later would cover the ink and have no edge of its
    // own.
    r.Outline({0.03f, 0.03f, 0.04f}, 1.6f);
    return r.Take();
}

}  // namespace Scenes
