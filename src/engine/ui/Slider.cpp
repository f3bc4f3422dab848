/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Pointer,
 * range and whole-number changes funnel through SetValue, which constrains, stores, redraws and
 * then announces, in that order.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tw::ui {

float Slider::Constrain(float value) const {
    // A NaN would pass through the clamp and, never equal to itself, count as a change on every
    // set.
    if (std::isnan(value)) return min_;
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) {
        // Rounded onto the whole numbers inside the range; a range holding
        // none keeps the clamped value.
        float lo = std::ceil(min_);
        // In 0.2 to 2.7 the bounds are 1 and 2, so 2.7 rounds to 3 and comes back to 2; 0.2 to 0.8
        // gives 1 and 0, so no rounding.
        float hi = std::floor(max_);
        if (lo <= hi) value = std::clamp(std::round(value), lo, hi);
    }
    return value;
}

void Slider::SetValue(float value) {
    float next = Constrain(value);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    onValueChanged.Invoke(*this, next);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (GameObject* fill = fillRect.get()) {
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            rt->anchorMin.x = 0;
            rt->anchorMax.x = n;
        }
    }
    if (GameObject* handle = handleRect.get()) {
        if (auto* rt = handle->GetComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = n;
    }
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    SetValue(value_);
    // SetValue returns early when the value still fits, yet its place has moved: 5 sits at 0.5 of
    // 0 to 10 but at 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

// An empty range shows as 0, which avoids dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * fraction); }

void Slider::Follow(const PointerEvent& e) {
    if (!interactable || !isActiveAndEnabled()) return;
    const auto* layout = gameObject().GetComponent<RectTransform>();
    if (!layout) return;
    Rect r = layout->CanvasRect({0, 0, e.canvasSize.x, e.canvasSize.y});
    if (!(r.width > 0)) return;
    SetNormalizedValue(std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (e.button != 0) return;
    held_ = true;
    Follow(e);
}

bool Slider::OnBeginDrag(const PointerEvent& e) { return e.button == 0 && interactable; }

void Slider::OnDrag(const PointerEvent& e) { Follow(e); }

}  // namespace tw::ui
