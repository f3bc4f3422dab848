#pragma once
// Hints for moving a focus between a screen's widgets with a gamepad (the
// engine's focus navigator): markers put on a button's object by the scene.
//  - FocusDefault: where the focus starts when the widget shows (a screen's
//    main action); without one, the first widget in reading order.
//  - FocusCancel: the button the gamepad's B presses (a screen's Back,
//    Close or No).
#include "platform/Object.h"

namespace tw::ui {

class FocusDefault final : public Behaviour<FocusDefault> {};
class FocusCancel final : public Behaviour<FocusCancel> {};

}  // namespace tw::ui
