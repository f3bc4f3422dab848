#pragma once
// An on / off switch. Its change event carries the new state; bindings get
// it as "true" or "false".
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Toggle final : public Behaviour<Toggle> {
public:
    bool interactable = true;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Announces the change when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // The player's tap: as a button press, and flips the state.
    bool Press();

private:
    bool isOn_ = true;
};

}  // namespace tw::ui
