#pragma once
// A value picked in a range. Its change event carries the new value;
// bindings get it in the shortest text that reads back to the same float.
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Slider final : public Behaviour<Slider> {
public:
    bool interactable = true;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Both keep the value inside the new rules, announcing it if it moves.
    // A reversed range is taken in order.
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped to the range (rounded when whole numbers only; a value that
    // is not a number counts as the minimum); announced when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }

    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

private:
    float Constrain(float value) const;

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace tw::ui
