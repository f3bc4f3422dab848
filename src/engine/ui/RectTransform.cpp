/*
 * Resolves a widget's rectangle from its parent's: anchors pick a span of the parent, and size,
 * pivot and position place the widget against it.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/ui/Canvas.h"

namespace tw::ui {

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 lo = parent.min() + parent.size().Scaled(anchorMin);
    Vec2 hi = parent.min() + parent.size().Scaled(anchorMax);
    Vec2 size = (hi - lo) + sizeDelta;
    Vec2 pivotAt = lo + (hi - lo).Scaled(pivot) + anchoredPosition;
    // With no offset, a 40 by 20 widget with anchors and pivot at 0.5 in a 200 by 100 parent
    // pivots at (100, 50), so its corner is (80, 40).
    Vec2 corner = pivotAt - size.Scaled(pivot);
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::CanvasRect(const Rect& canvas) const {
    std::vector<const RectTransform*> chain;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) break;
        if (const auto* rt = o->GetComponent<RectTransform>()) chain.push_back(rt);
    }
    Rect r = canvas;
    // The chain was gathered child first, so it is resolved from the outermost down.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) r = (*it)->RectIn(r);
    return r;
}

void RectTransform::SetFixed(Vec2 size, Vec2 position) {
    anchorMax = anchorMin;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * inset, -2 * inset};
    anchoredPosition = {0, 0};
}

}  // namespace tw::ui
