#pragma once
// A value picked in a range. Its change event carries the new value;
// bindings get it in the shortest text that reads back to the same float.
// Pressing or dragging the left button along it moves the value (left to
// right, minimum to maximum).
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Slider final : public Behaviour<Slider>, public PointerState {
public:
    bool interactable = true;
    UiEvent<float> onValueChanged;
    ColorBlock colors;
    // Laid out by the value when set: the fill stretches from the left to
    // the value, the handle's anchors sit at it. Either one not set, the
    // renderer draws its own (and a track when the slider has no picture).
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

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
    void SetValueWithoutNotify(float value);

    // The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    Color tint() const { return colors.For(interactable && enabled(), hovered_, held_); }

    void OnPointerDown(const PointerEvent& e) override;
    bool OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    // Moves the value to the pointer's place along the slider's rectangle.
    void Follow(const PointerEvent& e);
    // Lays the fill and the handle out at the value.
    void UpdateVisuals();
    float Constrain(float value) const;

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace tw::ui
