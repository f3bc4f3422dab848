/*
 * Decides whether the on-screen controls are visible from the stored setting and the last input
 * device used. Refresh reads both on every call, so a change of either shows the next time it
 * runs.
 */
#include "platform/player/OnScreenControls.h"

#include "platform/PlayerPrefs.h"

namespace tw {

OnScreenControlsMode OnScreenControlsSetting() {
    const int v = PlayerPrefs::GetInt(onscreen_keys::OnScreenControls, 0);
    // A missing entry or an unknown number reads as Auto.
    return v == 1 ? OnScreenControlsMode::Always : v == 2 ? OnScreenControlsMode::Never : OnScreenControlsMode::Auto;
}

void SetOnScreenControlsSetting(OnScreenControlsMode mode) {
    // The enum's number is what gets stored, so Always must stay 1 and Never 2 for
    // OnScreenControlsSetting to read the same mode back.
    PlayerPrefs::SetInt(onscreen_keys::OnScreenControls, static_cast<int>(mode));
}

std::string_view OnScreenControlsLabel(OnScreenControlsMode mode) {
    switch (mode) {
        case OnScreenControlsMode::Always: return "ALWAYS";
        case OnScreenControlsMode::Never: return "NEVER";
        case OnScreenControlsMode::Auto: break;
    }
    return "AUTO";
}

bool OnScreenControlsShown(OnScreenControlsMode mode, InputDevice device) {
    switch (mode) {
        case OnScreenControlsMode::Always: return true;
        case OnScreenControlsMode::Never: return false;
        case OnScreenControlsMode::Auto: break;
    }
    return device == InputDevice::Touch;
}

void OnScreenControls::Refresh() {
    if (!controls) return;
    const bool shown = OnScreenControlsShown(OnScreenControlsSetting(), Input::Of(engine()).lastDevice());
    // Switches the object only when its state really changes.
    if (controls->activeSelf() != shown) controls->SetActive(shown);
}

}  // namespace tw
