#include "scenes/Effects.h"

#include "game/flow/effects/Shine.h"
#include "scenes/UiBuild.h"

namespace Scenes::ui {

void AddShine(tw::Engine& e, tw::GameObject& widget, tw::ui::Vec2 size) {
    const float stripWidth = size.y * 0.3f;
    const float offset = size.x * 0.5f + stripWidth;
    auto& strip = Box(e, widget, "ShineStrip", {stripWidth, size.y}, {-offset, 0});
    strip.AddComponent<tw::ui::Image>().color = {1, 1, 1, 0.18f};
    auto& shine = widget.AddComponent<Shine>();
    shine._shine = strip;
    shine._offset = offset;
    shine._minSpeed = 0.6f;
    shine._maxSpeed = 0.9f;
    shine._minDelay = 0.4f;
    shine._maxDelay = 1.2f;
}

}  // namespace Scenes::ui
