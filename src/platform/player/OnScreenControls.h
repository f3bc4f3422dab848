#pragma once
// The phone's on-screen controls (the fire buttons, scope, reload, grenade,
// weapon switch, the move stick, auto-fire and pause) follow the device the
// player last used: shown for touch, hidden for mouse and keys or a
// gamepad — or always or never, as the player chose in the settings. The
// HUD's read-outs (clock, objective, ammunition, counts, mini-map) are not
// among them and always stay.
#include <string_view>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace tw {

namespace onscreen_keys {
// 0 auto (the device last used), 1 always, 2 never (int, default 0).
inline constexpr std::string_view OnScreenControls = "TwOnScreenControls";
}  // namespace onscreen_keys

enum class OnScreenControlsMode : int { Auto = 0, Always = 1, Never = 2 };

// The stored choice; a value outside the three reads as Auto.
OnScreenControlsMode OnScreenControlsSetting();
void SetOnScreenControlsSetting(OnScreenControlsMode mode);
// How a settings row names a choice: "AUTO", "ALWAYS", "NEVER".
std::string_view OnScreenControlsLabel(OnScreenControlsMode mode);
// Whether the controls show under `mode` with `device` the one last used.
bool OnScreenControlsShown(OnScreenControlsMode mode, InputDevice device);

// On the HUD: shows or hides the group of on-screen controls every frame.
// The group's children keep their own active flags (a fire button hidden
// under auto-fire stays hidden when the group shows).
class OnScreenControls final : public Behaviour<OnScreenControls> {
public:
    Ref<GameObject> controls;

    void Update() override { Refresh(); }
    // Applies the stored choice and the device now (a settings change is
    // seen at once).
    void Refresh();
};

}  // namespace tw
