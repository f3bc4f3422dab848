/*
 * Flips a boolean when pressed or set, announcing only real changes; a press selects the toggle
 * before listeners hear of it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/EventSystem.h"

namespace tw::ui {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(*this, on);
}

bool Toggle::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    EventSystem::Of(engine()).SetSelectedGameObject(&gameObject());
    SetIsOn(!isOn_);
    return true;
}

}  // namespace tw::ui
