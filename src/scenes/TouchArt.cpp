/*
 * Draws a white disc and ring as pixel data, registers them once per engine, and applies them to a
 * group's buttons. Styling draws the pictures first, then gives each button that has an image the
 * tinted disc, a rim of the same size and, for longer labels, a fitted font size.
 */
#include "scenes/TouchArt.h"

#include <algorithm>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Pictures.h"
#include "platform/Ui.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

constexpr int kSize = 128;

// White, with the coverage of a disc (or of a ring between `inner` and the
// edge) as alpha, a pixel of antialiasing at each edge.
std::vector<std::uint8_t> Round(float inner) {
    // All white from the start and only alpha is written below, so clear pixels cause no dark
    // fringe when the picture is scaled.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4, 255);
    const float c = kSize / 2.0f, outer = c - 1.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float a = std::clamp(outer - r + 0.5f, 0.0f, 1.0f);
            // An inner radius of 0 skips this cut and leaves a full disc.
            if (inner > 0) a *= std::clamp(r - inner + 0.5f, 0.0f, 1.0f);
            px[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return px;
}

}  // namespace

void DrawTouchPictures(tw::Engine& engine) {
    tw::Pictures& pictures = tw::Pictures::Of(engine);
    // Looking up the disc is enough, as both pictures are set together.
    if (pictures.Find(kTouchDisc)) return;
    pictures.Set(engine, kTouchDisc, kSize, kSize, Round(0));
    // The inner radius is 58 and the outer 63, so the rim is 5 pixels wide.
    pictures.Set(engine, kTouchRing, kSize, kSize, Round(kSize / 2.0f - 6.0f));
}

void StyleTouchControls(tw::Engine& engine, tw::GameObject& group) {
    DrawTouchPictures(engine);
    std::vector<tw::ui::Button*> buttons;
    group.GetComponentsInChildren(buttons, true);
    for (tw::ui::Button* b : buttons) {
        tw::GameObject& o = b->gameObject();
        auto* img = o.GetComponent<tw::ui::Image>();
        if (!img) continue;
        const bool fire = o.name().rfind("fireButton", 0) == 0 || o.name() == "Fire";
        img->sprite = tw::Sprite{kTouchDisc};
        img->color = fire ? tw::ui::Color{0.62f, 0.1f, 0.08f, 0.5f} : tw::ui::Color{0.06f, 0.08f, 0.1f, 0.45f};
        const tw::ui::Vec2 size = o.Get<tw::ui::RectTransform>().sizeDelta;
        ui::Picture(engine, o, "Rim", kTouchRing, size, {}, {1, 1, 1, 0.55f});
        if (auto* label = o.FindChild("Text") ? o.Child("Text").GetComponent<tw::ui::Text>() : nullptr;
            label && label->text.size() > 2) {
            // A fifth of the shorter side, at most 30: a 140-unit button gets 28, a 90-unit one
            // 18. Labels of one or two bytes keep their size.
            label->fontSize = std::min(30, static_cast<int>(std::min(size.x, size.y) * 0.2f));
        }
    }
}

}  // namespace Scenes
