#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

float Slider::Constrain(float value) const {
    if (std::isnan(value)) return min_;
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) {
        // Rounded onto the whole numbers inside the range; a range holding
        // none keeps the clamped value.
        float lo = std::ceil(min_);
        float hi = std::floor(max_);
        if (lo <= hi) value = std::clamp(std::round(value), lo, hi);
    }
    return value;
}

void Slider::SetValue(float value) {
    float next = Constrain(value);
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(*this, next);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * fraction); }

}  // namespace tw::ui
