#pragma once
// The player's controls as the settings screen rebinds them. The engine's
// input installs the editor when it knows its input map's file; a bare test
// engine has none, and the screen then shows no rows.
#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace tw {

class BindingEditor {
public:
    virtual ~BindingEditor() = default;

    // Every input of `action` on the keyboard and mouse, or on the gamepad,
    // as a player reads them ("W / Up", "Left mouse button"); empty for none.
    virtual std::string Label(InputAction action, InputDevice device) const = 0;
    // The other rebindable actions sharing one of those inputs.
    virtual std::vector<InputAction> Conflicts(InputAction action, InputDevice device) const = 0;

    // The next key or mouse button (KeyboardMouse), or gamepad button
    // (Gamepad), pressed becomes the action's one input on that device and
    // is written to the input map's file at once. Escape (the pad's Back on
    // the gamepad) cancels. The press that binds is used up: it neither
    // clicks nor plays.
    virtual void Listen(InputAction action, InputDevice device) = 0;
    virtual void CancelListen() = 0;
    virtual bool listening() const = 0;
    // Rises with every change of a binding, so a screen knows to refresh.
    virtual int revision() const = 0;
    virtual void ResetToDefaults() = 0;
};

class InputBindings {
public:
    static InputBindings& Of(Engine& engine) { return engine.Slot<InputBindings>(); }
    BindingEditor* editor() const { return editor_; }
    void SetEditor(BindingEditor* editor) { editor_ = editor; }

private:
    BindingEditor* editor_ = nullptr;
};

// What a player may rebind, in the order the settings screen lists them.
// The menu's back key stays Escape (a phone's back button).
inline constexpr std::array kRebindableActions = {
    InputAction::MoveForward, InputAction::MoveBack,   InputAction::MoveLeft,   InputAction::MoveRight,
    InputAction::Jump,        InputAction::Crouch,     InputAction::Fire,       InputAction::Scope,
    InputAction::Reload,      InputAction::Weapon1,    InputAction::Weapon2,    InputAction::Weapon3,
    InputAction::NextWeapon,  InputAction::Grenade,    InputAction::HealthPack, InputAction::AutoFire,
    InputAction::Pause,       InputAction::FullScreen, InputAction::Screenshot, InputAction::FreeCursor,
};

}  // namespace tw
