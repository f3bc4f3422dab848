/*
 * Builds the instruction line for a training step and the caption of the card's button, from the
 * step, the input bindings and the device in use. TrainingStepText picks the sentence; Use words a
 * single control, while Look and Switch handle the steps that may name several keys. Nothing is
 * stored, so a caller gets fresh wording by asking again after a rebinding or a change of device.
 */
#include "game/training/TrainingSteps.h"

#include "game/level/HudButtonLabels.h"

namespace {

using tw::InputAction;
using tw::InputDevice;

// How to work one control: "click the left mouse button", "press R", "tap
// FIRE". An action bound to nothing on the device is named by its on-screen
// button, which a mouse can click too.
std::string Use(const tw::Input& input, InputDevice device, InputAction action, const char* button) {
    // Touch skips the binding lookup, so it always falls into the branch below and names the
    // on-screen button.
    const std::string bound = device == InputDevice::Touch ? std::string{} : input.BindingLabel(action, device);
    if (bound.empty()) {
        if (device == InputDevice::Touch) return std::string("tap ") + button;
        if (device == InputDevice::Gamepad) return std::string("bind a pad button to it in input.map");
        return std::string("click ") + button + " on the screen (hold Alt to free the cursor)";
    }
    // Mouse labels read as a click rather than a key press: "Left mouse button" becomes "click the
    // left mouse button". The arithmetic on the first letter expects an ASCII capital there.
    if (bound.find("mouse button") != std::string::npos) {
        std::string lower = bound;
        lower.front() = static_cast<char>(lower.front() - 'A' + 'a');
        return "click the " + lower;
    }
    return "press " + bound;
}

std::string Look(const tw::Input& input, InputDevice device) {
    switch (device) {
        case InputDevice::Touch: return "LOOK: drag on the screen to look around.";
        case InputDevice::Gamepad: return "LOOK: right stick to look around, left stick to walk.";
        case InputDevice::KeyboardMouse: break;
    }
    // Collects the four walking keys in the order forward, left, back, right, so bindings of W, A,
    // S and D read "W A S D". One unbound direction drops the walking hint altogether, since a
    // partial list would mislead.
    std::string keys;
    for (InputAction a : {InputAction::MoveForward, InputAction::MoveLeft, InputAction::MoveBack,
                          InputAction::MoveRight}) {
        const std::string k = input.BindingLabel(a, device);
        if (k.empty()) return "LOOK: move the mouse to look around.";
        keys += (keys.empty() ? "" : " ") + k;
    }
    return "LOOK: move the mouse to look around. Walk with " + keys + ".";
}

std::string Switch(const tw::Input& input, InputDevice device) {
    const std::string tail = " to switch between your two guns.";
    // With no next-weapon key on the keyboard, the two direct weapon keys are named instead, but
    // only when both are bound. Otherwise Use words the next-weapon action, which ends at the
    // on-screen button if that is unbound.
    if (device == InputDevice::KeyboardMouse && input.BindingLabel(InputAction::NextWeapon, device).empty()) {
        const std::string one = input.BindingLabel(InputAction::Weapon1, device);
        const std::string two = input.BindingLabel(InputAction::Weapon2, device);
        if (!one.empty() && !two.empty()) return "CHANGE WEAPON: press " + one + " or " + two + tail;
    }
    return "CHANGE WEAPON: " + Use(input, device, InputAction::NextWeapon, HudButtonLabels::kSwitch) + tail;
}

}  // namespace

std::string TrainingStepText(TrainingStep step, const tw::Input& input, InputDevice device) {
    switch (step) {
        case TrainingStep::Look: return Look(input, device);
        case TrainingStep::Aim: return "AIM: put the crosshair on the target. Head shots hit hardest.";
        case TrainingStep::Fire:
            return "FIRE: " + Use(input, device, InputAction::Fire, HudButtonLabels::kFire) +
                   " to shoot. Drain the target's bar!";
        case TrainingStep::Scope:
            return "SCOPE: " + Use(input, device, InputAction::Scope, HudButtonLabels::kScope) +
                   " to zoom in, and again to zoom back out.";
        case TrainingStep::Reload:
            return "RELOAD: " + Use(input, device, InputAction::Reload, HudButtonLabels::kReload) +
                   " to reload before the magazine runs dry.";
        case TrainingStep::Switch: return Switch(input, device);
        case TrainingStep::Grenade:
            return "GRENADE: " + Use(input, device, InputAction::Grenade, HudButtonLabels::kGrenade) +
                   " to throw one; it bursts after a short fuse.";
        // Count is the number of steps, not a step, and yields an empty text. With no default
        // case, a compiler can warn when a new step is left out of this switch.
        case TrainingStep::Count: break;
    }
    return {};
}

std::string TrainingNextLabel(InputDevice device) {
    switch (device) {
        case InputDevice::KeyboardMouse: return "NEXT (Enter)";
        case InputDevice::Gamepad: return "NEXT (A)";
        // Touch has no key to name, so it takes the plain caption.
        case InputDevice::Touch: break;
    }
    return "NEXT";
}
