/*
 * Paints the menu's pictures pixel by pixel in memory and registers them by name in the engine's
 * picture registry. DrawMenuPictures drives it: it walks the stories, their levels and the
 * weapons, then draws the icons. A story, level or icon gets a fresh Canvas, a painter fills it
 * and Take moves the pixels out to the registry, which ends that canvas's use; weapons come
 * ready-made from DrawWeapon. Variety comes from Hash with seeds built from catalogue positions,
 * so the same catalogue gives the same pictures on each run.
 */
#include "scenes/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Pictures.h"
#include "platform/ui/PictureSizes.h"
#include "scenes/WeaponArt.h"

namespace Scenes {

namespace {

// Channels are meant to lie in 0..1; Canvas clamps them when it stores a pixel.
struct Rgb {
    float r, g, b;
};

// Linear per channel: t = 0 gives a, t = 1 gives b, and t is not clamped.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A small canvas of RGBA pixels, top row first.
class Canvas {
public:
    // Zero-filled, so a new canvas is fully transparent; the icons rely on that for their
    // background. Both sizes are widened before the multiplication.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    int w() const { return w_; }
    int h() const { return h_; }
    // Draws c over what is there, with colour stored unmultiplied by alpha. Points off the canvas
    // are dropped, so shapes may hang over its edge.
    void Put(int x, int y, Rgb c, float a = 1) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        auto* p = At(x, y);
        if (a >= 1) {
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
            return;
        }
        const float old = p[3] / 255.0f;
        // Example: a = 0.5 over an old alpha of 0.5 gives out = 0.75, and the new colour weighs
        // 0.5 / 0.75, two thirds.
        const float out = a + old * (1 - a);
        auto blend = [&](std::uint8_t& ch, float v) {
            const float prev = ch / 255.0f;
            // When both alphas are zero there is no colour to weigh, and the test avoids dividing
            // by zero.
            const float mixed = out > 0 ? (v * a + prev * old * (1 - a)) / out : 0;
            ch = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        blend(p[0], c.r);
        blend(p[1], c.g);
        blend(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Scales an opaque pixel's colour (a vignette), no blending.
    void Darken(int x, int y, float keep) {
        // At does no bounds check, so x and y must be on the canvas.
        auto* p = At(x, y);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(static_cast<float>(p[k]) * keep);
    }
    // Covers x0 up to but not including x1, and y likewise, clipped to the canvas; an empty or
    // reversed range draws nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c, float a = 1) {
        x0 = std::max(0, x0);
        x1 = std::min(w_, x1);
        const std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
            // A translucent fill has to blend pixel by pixel through Put; an opaque one copies
            // four ready bytes.
            if (a < 1) {
                for (int x = x0; x < x1; ++x) Put(x, y, c, a);
                continue;
            }
            for (int x = x0; x < x1; ++x) std::copy(rgba, rgba + 4, At(x, y));
        }
    }
    // Edges are smoothed by coverage measured at pixel centres: with r = 13 a centre 12.5 away is
    // fully covered, 13 away half and 13.5 away not at all.
    void Disc(float cx, float cy, float r, Rgb c, float a = 1) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                if (cover > 0) Put(x, y, c, a * cover);
            }
    }
    // Paints `ink` on every clear pixel that touches a drawn one.
    void Outline(Rgb ink) {
        std::vector<bool> edge(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), false);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (At(x, y)[3] != 0) continue;
                auto drawn = [&](int nx, int ny) { return nx >= 0 && ny >= 0 && nx < w_ && ny < h_ && At(nx, ny)[3] > 128; };
                const bool near = drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1);
                edge[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] = near;
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (edge[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)]) Put(x, y, ink, 0.9f);
    }
    // Leaves the canvas without pixels, so it must be the last use of it.
    std::vector<std::uint8_t> Take() { return std::move(px_); }

private:
    // Unchecked. On a 32-wide canvas (2, 1) starts at byte (32 + 2) * 4 = 136.
    std::uint8_t* At(int x, int y) {
        return &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4];
    }
    static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// The sun colour also lights the tower windows; far and near are the two silhouette layers.
struct Palette {
    Rgb skyTop, skyLow, sun, far, near;
};

// One palette per story, in catalogue order; more stories reuse them.
constexpr std::array<Palette, 5> kPalettes{{
    {{0.35f, 0.22f, 0.30f}, {0.95f, 0.62f, 0.32f}, {1.0f, 0.85f, 0.55f}, {0.55f, 0.35f, 0.25f}, {0.22f, 0.14f, 0.12f}},
    {{0.04f, 0.07f, 0.16f}, {0.16f, 0.26f, 0.42f}, {0.92f, 0.94f, 1.0f}, {0.10f, 0.15f, 0.24f}, {0.03f, 0.05f, 0.09f}},
    {{0.30f, 0.50f, 0.75f}, {0.80f, 0.88f, 0.95f}, {1.0f, 0.98f, 0.90f}, {0.55f, 0.62f, 0.72f}, {0.18f, 0.26f, 0.22f}},
    {{0.18f, 0.10f, 0.30f}, {0.85f, 0.40f, 0.45f}, {1.0f, 0.75f, 0.60f}, {0.30f, 0.20f, 0.38f}, {0.08f, 0.06f, 0.12f}},
    {{0.25f, 0.45f, 0.35f}, {0.75f, 0.85f, 0.60f}, {1.0f, 0.95f, 0.70f}, {0.20f, 0.40f, 0.22f}, {0.05f, 0.16f, 0.07f}},
}};

// A cheap repeatable pseudo-random value in 0..1.
float Hash(int a, int b) {
    // Unsigned arithmetic, so the products wrap with a defined result and negative inputs are
    // accepted.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits over 65535, so both 0 and 1 can come out.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Sky, sun, a far ridge and a near ridge (or a skyline for the city).
void Landscape(Canvas& c, std::size_t story, int seed) {
    // Story 5 wraps round to palette 0, which keeps the index in range.
    const Palette& p = kPalettes.at(story % kPalettes.size());
    const int w = c.w();
    const int h = c.h();
    for (int y = 0; y < h; ++y) {
        const Rgb row = Mix(p.skyTop, p.skyLow, static_cast<float>(y) / static_cast<float>(h));
        c.Fill(0, y, w, y + 1, row);
    }
    // The centre lies between 0.2 and 0.8 of the width. The disc ends at 0.41 of the height, just
    // above the highest the far ridge can reach, 0.43.
    c.Disc(w * (0.2f + 0.6f * Hash(seed, 1)), h * 0.3f, h * 0.11f, p.sun, 0.95f);
    const float f1 = 0.02f + 0.03f * Hash(seed, 2), f2 = 0.05f + 0.05f * Hash(seed, 3);
    for (int x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x);
        // The two waves add at most 0.12, so the ridge top stays between 0.43 and 0.67 of the
        // height.
        const float farTop = h * (0.55f + 0.08f * std::sin(fx * f1 + seed) + 0.04f * std::sin(fx * f2));
        c.Fill(x, static_cast<int>(farTop), x + 1, h, p.far);
    }
    // Tested after the wrap, so story 8 gets a skyline as well as story 3.
    if (story % kPalettes.size() == 3) {
        // A skyline of towers with a few lit windows.
        int x = 0;
        int k = 0;
        while (x < w) {
            // Widths run from 8 to 22 pixels, so x always advances and the loop ends. The last
            // column is left unpainted as a gap between towers.
            const int bw = 8 + static_cast<int>(Hash(seed, 10 + k) * 14);
            const int top = static_cast<int>(h * (0.35f + 0.35f * Hash(seed, 40 + k)));
            c.Fill(x, top, x + bw - 1, h, p.near);
            // Windows are 2 x 2 pixels on a 4 by 6 grid; about three in ten pass the test and are
            // lit.
            for (int wy = top + 4; wy < h - 4; wy += 6)
                for (int wx = x + 2; wx < x + bw - 3; wx += 4)
                    if (Hash(wx * 7 + seed, wy) > 0.7f) c.Fill(wx, wy, wx + 2, wy + 2, p.sun, 0.8f);
            x += bw;
            ++k;
        }
    } else {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x);
            // Stays between 0.65 and 0.85 of the height; tripling the seed shifts its phase away
            // from the far ridge's.
            const float nearTop = h * (0.75f + 0.07f * std::sin(fx * f2 * 0.7f + seed * 3) + 0.03f * std::sin(fx * 0.21f));
            c.Fill(x, static_cast<int>(nearTop), x + 1, h, p.near);
        }
    }
    // A soft vignette frames the picture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            // Starts about 0.31 from the centre, takes a quarter off at the middle of each side
            // and is capped at half in the corners, where the formula would give 0.65.
            const float v = std::clamp((dx * dx + dy * dy) * 1.6f - 0.15f, 0.0f, 0.5f);
            if (v > 0) c.Darken(x, y, 1 - v);
        }
}

// A level's view: its story's landscape with a scope's reticle.
void LevelView(Canvas& c, std::size_t story, int level) {
    // The seed depends on story and level, so levels of one story share a palette but differ in
    // outline: story 1, level 2 gives 127.
    Landscape(c, story, 100 + static_cast<int>(story) * 17 + level * 5);
    const float cx = c.w() * 0.5f, cy = c.h() * 0.5f, r = c.h() * 0.32f;
    const Rgb ink{0.05f, 0.05f, 0.05f};
    // At 73 pixels high the radius is about 23, so dots a degree apart are 0.4 pixels from each
    // other and merge into a ring.
    for (int a = 0; a < 360; ++a) {
        const float t = static_cast<float>(a) * 3.14159265f / 180.0f;
        c.Disc(cx + r * std::cos(t), cy + r * std::sin(t), 0.9f, ink, 0.7f);
    }
    // The four arms stop 3 pixels short of the centre, leaving room for the red dot.
    c.Fill(static_cast<int>(cx - r), static_cast<int>(cy), static_cast<int>(cx - 3), static_cast<int>(cy) + 1, ink, 0.8f);
    c.Fill(static_cast<int>(cx + 3), static_cast<int>(cy), static_cast<int>(cx + r), static_cast<int>(cy) + 1, ink, 0.8f);
    c.Fill(static_cast<int>(cx), static_cast<int>(cy - r), static_cast<int>(cx) + 1, static_cast<int>(cy - 3), ink, 0.8f);
    c.Fill(static_cast<int>(cx), static_cast<int>(cy + 3), static_cast<int>(cx) + 1, static_cast<int>(cy + r), ink, 0.8f);
    c.Disc(cx, cy, 1.5f, {0.9f, 0.15f, 0.1f});
}

// Draws one 32 x 32 icon on a clear ground and registers it under name. A kind without a case of
// its own, such as the armour's 5, becomes the shield.
void Icon(tw::Engine& e, const char* name, Rgb fill, int kind) {
    Canvas c(32, 32);
    switch (kind) {
        case 0:  // a coin
            c.Disc(16, 16, 13, fill);
            c.Disc(16, 16, 9, Mix(fill, {1, 1, 1}, 0.35f));
            break;
        case 1:  // a medal on its ribbon
            // The ribbon goes first so that the medal covers its lower end.
            c.Fill(11, 2, 21, 14, {0.75f, 0.15f, 0.15f});
            c.Disc(16, 20, 9, fill);
            c.Disc(16, 20, 5, Mix(fill, {1, 1, 1}, 0.35f));
            break;
        case 2:  // a five-pointed star
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const float dx = x + 0.5f - 16, dy = y + 0.5f - 17;
                    const float a = std::atan2(dy, dx), d = std::hypot(dx, dy);
                    // The radius swings between 7 and 14 five times round the circle. The
                    // quarter-turn offset puts one tip straight up, as y grows downwards; the cube
                    // narrows the tips.
                    const float edge = 7 + 7 * std::pow(std::fabs(std::cos(2.5f * (a + 1.5708f))), 3.0f);
                    if (d < edge) c.Put(x, y, fill);
                }
            break;
        case 3:  // a padlock: a shackle ring over its body
            for (int y = 2; y < 16; ++y)
                for (int x = 6; x < 26; ++x) {
                    const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 13);
                    if (d >= 5 && d <= 8.5f) c.Put(x, y, fill);
                }
            c.Fill(6, 14, 26, 29, fill);
            c.Fill(15, 18, 17, 25, {0.1f, 0.1f, 0.1f});
            break;
        case 4:  // a grenade
            c.Disc(16, 19, 10, fill);
            c.Fill(13, 4, 19, 10, {0.4f, 0.4f, 0.4f});
            break;
        default:  // a shield
            for (int y = 3; y < 30; ++y) {
                // Half the width: 12 down to row 14, 8 at row 20 and 1 at row 29.
                const int half = y < 14 ? 12 : std::max(0, 12 - (y - 14) * 3 / 4);
                c.Fill(16 - half, y, 16 + half, y + 1, fill);
            }
            break;
    }
    // Take leaves the width and height alone, so the order in which these arguments are evaluated
    // does not matter.
    tw::Pictures::Of(e).Set(e, name, c.w(), c.h(), c.Take());
}

// The kind of the kit slot a catalogue weapon stands for; the catalogue
// is checked against the kit when it is read, a slot outside it is a
// rifle's.
KitWeaponKind KitKind(const Content& content, const InventoryGame::InventoryInformation& w) {
    // A negative index becomes a huge number here; the test below turns it away before at() could
    // throw.
    const auto slot = static_cast<std::size_t>(w.RFPSWeaponOrderIndex);
    return w.RFPSWeaponOrderIndex >= 0 && slot < content.kitWeapons.size() ? content.kitWeapons.at(slot).kind
                                                                         : KitWeaponKind::Rifle;
}

// For an empty sprite nothing is registered and the canvas keeps its pixels.
void Store(tw::Engine& e, const tw::Sprite& sprite, Canvas& c) {
    if (!sprite.empty()) tw::Pictures::Of(e).Set(e, sprite.name, c.w(), c.h(), c.Take());
}

}  // namespace

void DrawMenuPictures(tw::Engine& engine, const Content& content) {
    tw::Pictures& pictures = tw::Pictures::Of(engine);
    // The lock is the last picture drawn, so finding it means the whole set is there.
    if (pictures.Find(kLockIcon)) return;  // drawn already in this run
    for (std::size_t s = 0; s < content.stories.size(); ++s) {
        const Story::StoryInformation& story = content.stories.at(s);
        Canvas art(112, 120);
        Landscape(art, s, static_cast<int>(s) * 31 + 7);
        Store(engine, story.storyImage, art);
        for (std::size_t l = 0; l < story.allLevelInformation.size(); ++l) {
            Canvas view(172, 73);  // the level row shows it at 354 x 150
            LevelView(view, s, static_cast<int>(l));
            Store(engine, story.allLevelInformation.at(l).levelSprite, view);
        }
    }
    for (std::size_t i = 0; i < content.weapons.size(); ++i) {
        const InventoryGame::InventoryInformation& w = content.weapons.at(i);
        // A weapon without a sprite gets no picture but still counts in the ranking below.
        if (w.inventorySprite.empty()) continue;
        const KitWeaponKind kind = KitKind(content, w);
        // Its rank among the weapons of its kind, by kit slot: each takes the
        // next design of the kind.
        int variant = 0;
        for (std::size_t j = 0; j < content.weapons.size(); ++j) {
            const InventoryGame::InventoryInformation& o = content.weapons.at(j);
            // Ties go by catalogue position, so ranks within a kind are distinct: slots 4, 1, 4
            // get variants 1, 0, 2.
            const bool before = o.RFPSWeaponOrderIndex < w.RFPSWeaponOrderIndex ||
                                (o.RFPSWeaponOrderIndex == w.RFPSWeaponOrderIndex && j < i);
            if (before && KitKind(content, o) == kind) ++variant;
        }
        WeaponPicture gun = DrawWeapon(kind, variant);
        pictures.Set(engine, w.inventorySprite.name, gun.width, gun.height, std::move(gun.rgba));
        // Laid out at half its pixels: sharp when the detail panel enlarges it.
        tw::ui::PictureSizes::Of(engine).Set(w.inventorySprite.name, kWeaponPictureWidth, kWeaponPictureHeight);
    }
    Icon(engine, kCashIcon, {0.95f, 0.78f, 0.22f}, 0);
    Icon(engine, kMedalIcon, {0.85f, 0.70f, 0.30f}, 1);
    Icon(engine, kStarIcon, {1.0f, 0.85f, 0.25f}, 2);
    Icon(engine, kGrenadeIcon, {0.35f, 0.45f, 0.25f}, 4);
    Icon(engine, kArmorIcon, {0.45f, 0.55f, 0.70f}, 5);
    // Must stay last: the check at the top takes this icon as the sign that the rest were drawn.
    Icon(engine, kLockIcon, {0.85f, 0.85f, 0.88f}, 3);
}

}  // namespace Scenes
