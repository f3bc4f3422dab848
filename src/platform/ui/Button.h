#pragma once
// A pressable widget. A press, by the player or the script driver, makes
// the button the currently selected element and then runs its handlers.
// A left click on it through the pointer is a press.
#include "platform/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Button final : public Behaviour<Button>, public PointerState {
public:
    bool interactable = true;
    UiEvent<> onClick;
    ColorBlock colors;

    // Does nothing and returns false unless the button is active in the
    // hierarchy, enabled and interactable.
    bool Press();

    // The tint for its current state.
    Color tint() const { return colors.For(interactable && enabled(), hovered_, held_); }

    void OnPointerClick(const PointerEvent& e) override {
        if (e.button == 0) Press();
    }
};

}  // namespace tw::ui
