#pragma once
// A pressable widget. A press, by the player or the script driver, makes
// the button the currently selected element and then runs its handlers.
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class Button final : public Behaviour<Button> {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // Does nothing and returns false unless the button is active in the
    // hierarchy, enabled and interactable.
    bool Press();
};

}  // namespace tw::ui
