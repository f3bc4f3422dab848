#pragma once
// Presentation touches the scenes share: a shine sweeping over a widget
// (the splash logo; meant for the menu's play button too).
#include "platform/Engine.h"
#include "platform/ui/Vec2.h"

namespace Scenes::ui {

// A pale strip under `widget` that sweeps across its `size` now and then,
// clipped to the widget's rectangle.
void AddShine(tw::Engine& e, tw::GameObject& widget, tw::ui::Vec2 size);

}  // namespace Scenes::ui
