/*
 * Paints the placeholder icon in memory and stores it in the engine's picture registry. Shapes are
 * functions giving a point's signed distance to an edge; the painter turns that distance into
 * pixel coverage and blends the colour over what is already there. Later fills cover earlier ones,
 * so the order runs from card to rim, pad and pad markings.
 */
#include "scenes/PromoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/promo/MoreGameKeys.h"
#include "platform/Pictures.h"

namespace Scenes {

namespace {

constexpr int kSize = 160;  // drawn at twice the tile's 80 units, for sharp edges

struct Rgb {
    float r, g, b;
};

// Signed distances (negative inside), so shapes get smooth edges.
float RoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    // Measured from the centre of the corner's arc, so positive values on both axes mean the point
    // lies in the corner region. For the card (half size 78, radius 30) the point (80, 2) gives qx
    // -48 and qy 30, hence 30 + 0 - 30 = 0, exactly on the edge.
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }
// Fades over one pixel: full at half a pixel inside, 0.5 on the edge, nothing half a pixel
// outside.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

class Painter {
public:
    Painter() : px_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {}
    // Paints `c` over what is there, at `alpha` times the shape's cover.
    template <class Shape>
    void Fill(Rgb c, float alpha, Shape shape) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float a = alpha * Cover(shape(x + 0.5f, y + 0.5f));
                if (a <= 0) continue;
                auto* p = &px_[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
                const float old = p[3] / 255.0f;
                // Colours are stored unmultiplied by alpha, so the blend is divided by the
                // resulting alpha. On an empty pixel that gives back the pure colour, even at a
                // soft edge. The skip above keeps this divisor over zero.
                const float out = a + old * (1 - a);
                const float mix[3] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k) {
                    const float v = (mix[k] * a + p[k] / 255.0f * old * (1 - a)) / out;
                    p[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                }
                p[3] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    // Moves the pixels out, so no Fill may follow.
    std::vector<std::uint8_t> Take() { return std::move(px_); }

private:
    std::vector<std::uint8_t> px_;
};

}  // namespace

void DrawPromoPlaceholder(tw::Engine& engine) {
    const char* name = MoreGameKeys::DefaultValues::iconPlaceholder;
    auto& pictures = tw::Pictures::Of(engine);
    if (pictures.Find(name)) return;
    Painter p;
    const float c = kSize / 2.0f;
    // The card: slate, lighter at the top, with a thin light rim.
    const auto card = [c](float x, float y) { return RoundedBox(x, y, c, c, c - 2, c - 2, 30); };
    for (int band = 0; band < 16; ++band) {
        const float t = band / 15.0f;
        const Rgb shade{0.22f - 0.10f * t, 0.29f - 0.13f * t, 0.38f - 0.16f * t};
        const float top = kSize * band / 16.0f, bottom = kSize * (band + 1) / 16.0f;
        // The larger distance keeps only the overlap of card and band. Bands are 10 pixels high
        // and meet between pixel rows, so inside the card a row belongs wholly to one band and no
        // seam shows.
        p.Fill(shade, 1, [&](float x, float y) { return std::max(card(x, y), std::max(top - y, y - bottom)); });
    }
    p.Fill({0.45f, 0.54f, 0.64f}, 0.9f, [&](float x, float y) { return std::abs(card(x, y) + 2.0f) - 1.5f; });
    // A game pad: body and grips, a cross on the left, two buttons on the right.
    const Rgb pad{0.83f, 0.87f, 0.92f};
    const Rgb ink{0.13f, 0.17f, 0.23f};
    p.Fill(pad, 1, [](float x, float y) {
        return std::min({RoundedBox(x, y, 80, 78, 48, 22, 22), Circle(x, y, 46, 96, 20), Circle(x, y, 114, 96, 20)});
    });
    p.Fill(ink, 1, [](float x, float y) {
        return std::min(RoundedBox(x, y, 54, 80, 12, 4, 1.5f), RoundedBox(x, y, 54, 80, 4, 12, 1.5f));
    });
    p.Fill(ink, 1, [](float x, float y) { return std::min(Circle(x, y, 100, 74, 6), Circle(x, y, 112, 86, 6)); });
    // Three dots beneath: more games to come.
    p.Fill(pad, 0.7f, [](float x, float y) {
        return std::min({Circle(x, y, 64, 134, 5), Circle(x, y, 80, 134, 5), Circle(x, y, 96, 134, 5)});
    });
    pictures.Set(engine, name, kSize, kSize, p.Take());
}

}  // namespace Scenes
