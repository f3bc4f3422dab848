#pragma once
// The layout of a widget inside its parent: anchors as fractions of the
// parent's rectangle, a pivot as a fraction of its own, a size added to the
// anchored span and an offset of the pivot from the anchor point.
#include "platform/Object.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

class RectTransform final : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // This widget's rectangle inside a parent occupying `parent`.
    Rect RectIn(const Rect& parent) const;
    // This widget's rectangle in canvas units: the rectangles of the
    // ancestors below the canvas composed in turn, the canvas object
    // itself occupying `canvas`. Ancestors without a layout pass their
    // parent's rectangle through.
    Rect CanvasRect(const Rect& canvas) const;

    // Fixed size, centred on the anchor point: what a template laid out by
    // hand usually wants.
    void SetFixed(Vec2 size, Vec2 position = {});
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);
};

}  // namespace tw::ui
