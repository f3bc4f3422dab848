#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"

namespace tw::ui {

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Selected before the handlers run: list handlers read the pressed
    // button's name from the selection.
    EventSystem::Of(engine()).SetSelectedGameObject(&gameObject());
    onClick.Invoke(*this);
    return true;
}

}  // namespace tw::ui
