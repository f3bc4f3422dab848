#include "scenes/Effects.h"

#include "game/flow/effects/Shine.h"
#include "platform/ui/RectMask.h"
#include "scenes/UiBuild.h"

namespace Scenes::ui {

void AddShine(tw::Engine& e, tw::GameObject& widget, tw::ui::Vec2 size) {
    const float stripWidth = size.y * 0.3f;
    const float offset = size.x * 0.5f + stripWidth;
    // The strip sweeps by its Transform, past both ends, inside a mask over
    // the widget: it is seen only crossing the widget itself.
    auto& clip = e.CreateObject("ShineClip", &widget);
    clip.AddComponent<tw::ui::RectTransform>().Stretch();
    clip.AddComponent<tw::ui::RectMask>();
    auto& strip = Box(e, clip, "ShineStrip", {stripWidth, size.y}, {});
    strip.transform().localPosition = tw::Vec3{-offset, 0, 0};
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
