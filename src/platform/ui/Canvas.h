#pragma once
// The root of a widget tree. Every widget below it is laid out in the
// canvas's units; its CanvasScaler, if any, maps those to the window.
#include "platform/Object.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws on top
    // Spans the whole window, the reserved strips too (ui/ReservedStrips.h).
    bool overReservedStrips = false;

    // The canvas's own rectangle for a window of `screen` pixels, in canvas
    // units: the scaler's mapping when the object has one, else one unit
    // per pixel.
    Rect CanvasRectFor(Vec2 screen) const;
};

// Marks a canvas as taking pointer presses on its widgets.
class GraphicRaycaster final : public Behaviour<GraphicRaycaster> {};

}  // namespace tw::ui
