/*
 * Lays out the more-games bar as nested boxes: a dark panel, an icon frame towards its left, and
 * in the frame a strip with three tiles stacked on one spot. The tile clicks and the "More games"
 * button are both bound by method name to the strip object, which is also what the caller gets
 * back.
 */
#include "scenes/MoreGamesStrip.h"

#include <string>

#include "game/promo/MoreGames.h"
#include "platform/ObjectNames.h"
#include "scenes/PromoArt.h"
#include "scenes/UiBuild.h"

namespace Scenes {

tw::GameObject& BuildMoreGamesStrip(tw::Engine& engine, tw::GameObject& parent, tw::ui::Vec2 position) {
    DrawPromoPlaceholder(engine);
    auto& panel = ui::Box(engine, parent, "MoreGamesPanel", {560, 96}, position);
    panel.AddComponent<tw::ui::Image>().color = {0.04f, 0.05f, 0.07f, 0.92f};
    auto& frame = ui::Box(engine, panel, "IconFrame", {88, 88}, {-224, 0});
    frame.AddComponent<tw::ui::Image>().color = {0.17f, 0.21f, 0.25f, 1};
    auto& strip = ui::Box(engine, frame, tw::names::kMoreGames, {80, 80}, {});
    // The tiles come first: the strip takes its icons from its children.
    for (int slot = 1; slot <= 3; ++slot) {
        auto& tile = ui::Picture(engine, strip, std::to_string(slot - 1), "", {80, 80}, {});
        // Tiles are named from 0 but pass their slot counted from 1, so tile "0" sends "1".
        tile.gameObject().AddComponent<tw::ui::Button>().onClick.AddBinding(strip, "GoToGameStore", std::to_string(slot));
    }
    strip.AddComponent<MoreGames>();
    auto& line = ui::Label(engine, panel, "MoreGamesText", "Play our other games", 24, {240, 60}, {-48, 0},
                           {0.70f, 0.75f, 0.80f, 1});
    line.alignment = tw::ui::TextAnchor::MiddleLeft;
    ui::Button(engine, panel, strip, "ShowAd", "More games", {190, 64}, {170, 0});
    return strip;
}

}  // namespace Scenes
