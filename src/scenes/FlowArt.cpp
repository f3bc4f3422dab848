#include "scenes/FlowArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Pictures.h"

namespace Scenes {

namespace {

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// Coverage 0..1 of a pixel, from its centre in -1..1 units (y up).
using Shape = std::function<float(float x, float y)>;

// A soft edge one pixel wide, so the shapes are not jagged.
float Edge(float distanceInside) { return std::clamp(distanceInside * kSize * 0.5f + 0.5f, 0.0f, 1.0f); }

void Draw(tw::Engine& engine, const char* name, const Shape& shape) {
    tw::Pictures& pictures = tw::Pictures::Of(engine);
    if (pictures.Find(name)) return;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4, 255);
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / kSize * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / kSize * 2.0f;
            const float a = std::clamp(shape(x, y), 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(col)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    pictures.Set(engine, name, kSize, kSize, std::move(rgba));
}

float Annulus(float x, float y, float inner, float outer) {
    const float r = std::sqrt(x * x + y * y);
    return std::min(Edge(outer - r), Edge(r - inner));
}

}  // namespace

void EnsureFlowPictures(tw::Engine& engine) {
    Draw(engine, kRingPicture, [](float x, float y) { return Annulus(x, y, 0.78f, 0.95f); });
    // Three quarters of a thinner ring, brightening towards its head.
    Draw(engine, kSpinnerPicture, [](float x, float y) {
        const float turn = (std::atan2(x, y) + kPi) / (2.0f * kPi);  // 0..1 clockwise from the bottom
        return Annulus(x, y, 0.55f, 0.7f) * (turn < 0.75f ? 0.25f + turn : 0.0f);
    });
    // A gear: a disc with eight teeth and a hole.
    Draw(engine, kGearPicture, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float a = std::atan2(y, x);
        const float tooth = std::cos(a * 8.0f) > 0.2f ? 0.95f : 0.78f;
        return std::min(Edge(tooth - r), Edge(r - 0.3f));
    });
    // A crosshair: a ring and four ticks.
    Draw(engine, kCrosshairPicture, [](float x, float y) {
        const float ring = Annulus(x, y, 0.6f, 0.7f);
        const float ax = std::abs(x), ay = std::abs(y);
        const float tick = std::max(std::min(Edge(0.05f - ax), std::min(Edge(ay - 0.35f), Edge(0.95f - ay))),
                                    std::min(Edge(0.05f - ay), std::min(Edge(ax - 0.35f), Edge(0.95f - ax))));
        return std::max(ring, tick);
    });
}

}  // namespace Scenes
