#include "scenes/MoreGamesStrip.h"

#include <string>

#include "game/promo/MoreGames.h"
#include "scenes/UiBuild.h"

namespace Scenes {

tw::GameObject& BuildMoreGamesStrip(tw::Engine& engine, tw::GameObject& parent, tw::ui::Vec2 position) {
    auto& panel = ui::Box(engine, parent, "MoreGamesPanel", {200, 260}, position);
    panel.AddComponent<tw::ui::Image>().color = {0.08f, 0.09f, 0.11f, 0.85f};
    auto& strip = ui::Box(engine, panel, "MoreGames", {160, 160}, {0, 40});
    // The tiles come first: the strip takes its icons from its children.
    for (int slot = 1; slot <= 3; ++slot) {
        auto& tile = ui::Picture(engine, strip, std::to_string(slot - 1), "", {160, 160}, {});
        tile.gameObject().AddComponent<tw::ui::Button>().onClick.AddBinding(strip, "GoToGameStore", std::to_string(slot));
    }
    strip.AddComponent<MoreGames>();
    ui::Button(engine, panel, strip, "ShowAd", "More games", {180, 56}, {0, -90});
    return strip;
}

}  // namespace Scenes
