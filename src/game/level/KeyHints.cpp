/*
 * Lists the controls of the device last used and refills the list when that device changes.
 * OnEnable fills the texts; Update compares the current device with shownDevice_ each frame and
 * calls Fill only on a difference, so a key rebound while the list stands shows at the next fill.
 * With showSeconds above zero the object is a one-time hint that hides itself when its time is up
 * and stores kShownKey, after which enabling it hides it at once.
 */
#include "game/level/KeyHints.h"

#include "platform/PlayerPrefs.h"

namespace {

using tw::InputAction;
using tw::InputDevice;

// An action without a binding shows the fallback. The weapon keys pass an empty one, so an unbound
// slot leaves just a gap.
std::string Bound(InputAction action, InputDevice device, const char* fallback = "-") {
    std::string label = tw::Input::current().BindingLabel(action, device);
    return label.empty() ? fallback : label;
}

// "W A S D" from the four walks' first keys.
std::string Walk() {
    std::string out;
    for (InputAction a : {InputAction::MoveForward, InputAction::MoveLeft, InputAction::MoveBack, InputAction::MoveRight}) {
        // The space goes in only once there is text, so the result has none in front. With the
        // second key unbound it reads "W ? S D".
        out += (out.empty() ? "" : " ") + Bound(a, InputDevice::KeyboardMouse, "?");
    }
    return out;
}

}  // namespace

// Touch gives 8 rows, the other two devices 11 each, which is what kRows allows for. The touch
// texts repeat the HUD button labels as literals, so a renamed button has to be changed here too.
std::vector<std::pair<std::string, std::string>> KeyHints::Rows(InputDevice device) {
    switch (device) {
        case InputDevice::Touch:
            return {{"Look", "Drag a free part of the screen"},
                    {"Move", "The pad, bottom left"},
                    {"Fire", "FIRE (hold to keep firing)"},
                    {"Aim / scope", "SCOPE"},
                    {"Reload", "R"},
                    {"Next weapon", "SWITCH"},
                    {"Throw grenade", "G"},
                    {"Pause", "II, top left"}};
        case InputDevice::Gamepad:
            return {{"Move", "Left stick"},
                    {"Look", "Right stick"},
                    {"Fire", Bound(InputAction::Fire, device)},
                    {"Aim / scope", Bound(InputAction::Scope, device)},
                    {"Reload", Bound(InputAction::Reload, device)},
                    {"Next weapon", Bound(InputAction::NextWeapon, device)},
                    {"Throw grenade", Bound(InputAction::Grenade, device)},
                    {"Health pack", Bound(InputAction::HealthPack, device)},
                    {"Jump", Bound(InputAction::Jump, device)},
                    {"Crouch", Bound(InputAction::Crouch, device)},
                    {"Pause", Bound(InputAction::Pause, device)}};
        case InputDevice::KeyboardMouse: break;
    }
    const InputDevice k = InputDevice::KeyboardMouse;
    return {{"Move", Walk()},
            {"Look", "Mouse"},
            {"Fire", Bound(InputAction::Fire, k)},
            {"Aim / scope", Bound(InputAction::Scope, k)},
            {"Reload", Bound(InputAction::Reload, k)},
            {"Weapons", Bound(InputAction::Weapon1, k, "") + " " + Bound(InputAction::Weapon2, k, "") + " " +
                            Bound(InputAction::Weapon3, k, "") + ", wheel"},
            {"Throw grenade", Bound(InputAction::Grenade, k)},
            {"Health pack", Bound(InputAction::HealthPack, k)},
            {"Jump", Bound(InputAction::Jump, k)},
            {"Crouch", Bound(InputAction::Crouch, k)},
            {"Pause", Bound(InputAction::Pause, k)}};
}

void KeyHints::OnEnable() {
    shownDevice_ = -1;
    if (showSeconds > 0 && tw::PlayerPrefs::GetInt(kShownKey, 0) != 0) {
        gameObject().SetActive(false);
        return;
    }
    Fill(tw::Input::current().lastDevice());
}

void KeyHints::Update() {
    const InputDevice device = tw::Input::current().lastDevice();
    if (static_cast<int>(device) != shownDevice_) Fill(device);
    if (showSeconds <= 0) return;
    // The age is not reset on enable, so 4 seconds before a hide and 4 after it count as 8.
    age_ += engine().deltaTime();
    if (age_ >= showSeconds) {
        // Written only after the full time, so a hint cut short is shown again next time.
        tw::PlayerPrefs::SetInt(kShownKey, 1);
        gameObject().SetActive(false);
    }
}

void KeyHints::Fill(InputDevice device) {
    shownDevice_ = static_cast<int>(device);
    const auto rows = Rows(device);
    if (title) {
        title->text = device == InputDevice::Touch     ? "TOUCH CONTROLS"
                      : device == InputDevice::Gamepad ? "GAMEPAD CONTROLS"
                                                       : "CONTROLS";
    }
    // Stops at the shorter of the two lists. Texts beyond the device's rows are emptied, or a
    // change from keyboard to touch would leave old entries in the last three.
    for (std::size_t i = 0; i < actions.size() && i < keys.size(); ++i) {
        const bool used = i < rows.size();
        if (actions.at(i)) actions.at(i)->text = used ? rows.at(i).first : "";
        if (keys.at(i)) keys.at(i)->text = used ? rows.at(i).second : "";
    }
}
