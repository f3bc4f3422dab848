#pragma once
// Where widgets are on the window: the one mapping the UI renderer draws
// with and the pointer dispatcher hit-tests with, so what is seen is where
// it is clicked. Window pixels here have their origin at the bottom left,
// y up (as GL's viewport and scissor), in a window of `screen` pixels.
#include <array>
#include <functional>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

// The object holding the nearest Canvas at or above `object`; null when
// it is on no canvas.
GameObject* CanvasObjectOf(const GameObject& object);
// The part of a window of `screen` pixels a canvas is laid out in: all of
// it but the reserved strips (ui/ReservedStrips.h), unless the canvas
// spans them.
Rect CanvasArea(const Canvas& canvas, Vec2 screen);
// Window pixels per canvas unit.
float CanvasScale(const Canvas& canvas, Vec2 screen);
inline Rect ToScreen(const Rect& r, float scale) { return {r.x * scale, r.y * scale, r.width * scale, r.height * scale}; }
// A widget's rectangle in window pixels; an empty rectangle when it is on
// no canvas.
Rect ScreenRect(const RectTransform& widget, Vec2 screen);
// The overlap of two rectangles (empty, not negative, when apart).
Rect Intersect(const Rect& a, const Rect& b);

// Where a widget is drawn once its Transform has moved, turned or scaled
// it: a flat map of window pixels, x' = xx x + yx y + tx, y' = xy x + yy y + ty.
struct Placement {
    float xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {xx * p.x + yx * p.y + tx, xy * p.x + yy * p.y + ty}; }
    // The point drawn at `p`; false when the map is flat (a scale of 0, a
    // quad seen edge-on), which covers nothing.
    bool Unapply(Vec2 p, Vec2& out) const;
    // r's corners as drawn: bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> Corners(const Rect& r) const;
    // The upright rectangle around r as drawn.
    Rect Bounds(const Rect& r) const;
};

// One widget object met walking the canvases in draw order.
struct WidgetVisit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    float scale = 1;       // window pixels per canvas unit
    Rect canvasRect;       // the object's rectangle in canvas units
    Rect rect;             // the same in window pixels
    Rect canvasSize;       // the canvas's own rectangle, canvas units
    float originY = 0;     // window pixels from the bottom to the canvas's area
    bool clipped = false;  // below a RectMask: draws only inside `clip`
    Rect clip;             // window pixels
    // A Transform at or above the object, below its canvas, moves it:
    // `rect` is where layout put it, `placement` maps that to where it is
    // drawn and hit. Unmoved widgets (most) skip the map altogether.
    bool moved = false;
    Placement placement;

    // Whether `p` (window pixels) falls on the widget as drawn; the clip
    // is not looked at.
    bool Covers(Vec2 p) const;
};

// Every active object under every active screen-space canvas, canvases in
// sorting order (ties in hierarchy order), each tree depth first in child
// order: back to front. `raycastOnly` skips canvases without a
// GraphicRaycaster. Objects without a layout take their parent's rectangle.
// After layout, each object's Transform (local position in canvas units,
// rotation, scale) applies about its pivot, composed down the tree; turns
// out of the screen's plane are seen head-on (foreshortened, never
// mirrored). A mask that is moved clips to the upright box around it.
void VisitWidgets(Engine& engine, Vec2 screen, bool raycastOnly, const std::function<void(const WidgetVisit&)>& visit);

}  // namespace tw::ui
