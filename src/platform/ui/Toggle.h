#pragma once
// An on / off switch. Its change event carries the new state; bindings get
// it as "true" or "false". A left click on it through the pointer flips it.
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Toggle final : public Behaviour<Toggle>, public PointerState {
public:
    bool interactable = true;
    UiEvent<bool> onValueChanged;
    ColorBlock colors;
    // The check mark, shown only while on. None: the renderer draws a
    // check box of its own.
    Ref<GameObject> graphic;

    bool isOn() const { return isOn_; }
    // Announces the change when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // The player's tap: as a button press, and flips the state.
    bool Press();

    Color tint() const { return colors.For(interactable && enabled(), hovered_, held_); }

    void OnPointerClick(const PointerEvent& e) override {
        if (e.button == 0) Press();
    }

private:
    bool isOn_ = true;
};

}  // namespace tw::ui
