#pragma once
// Input as the game and kits see it: the player's actions (each bound to
// keys, mouse buttons and gamepad buttons by the input map in the data
// folder), held or pressed this frame, the look delta while the mouse is
// captured for looking, the wheel and the gamepad sticks. The window
// backend (or the script driver, headless) feeds it between frames; the
// edges of one frame are cleared at its end.
#include <string_view>

#include "platform/Engine.h"

namespace tw {

enum class InputAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Jump,
    Crouch,
    Fire,
    Scope,
    Reload,
    Weapon1,
    Weapon2,
    Weapon3,
    NextWeapon,
    Grenade,
    HealthPack,
    AutoFire,
    Pause,       // Esc, gamepad Start: pauses a level
    Back,        // Esc, gamepad B: the menu's back key
    FullScreen,  // F11
    Screenshot,  // F12
    FreeCursor,  // Alt: releases the captured mouse while held
    Count
};

// The name used in the input map and by scripts ("reload", "weapon1"...);
// nothing on an unknown name.
std::string_view InputActionName(InputAction action);

struct InputAxes {
    float x = 0, y = 0;
};

class Input {
public:
    // The input of `engine` (made on first use).
    static Input& Of(Engine& engine);
    static Input& Current() { return Of(Engine::Get()); }

    virtual ~Input() = default;

    virtual bool Held(InputAction action) const = 0;
    // Went down since the previous frame (also when already released again).
    virtual bool Pressed(InputAction action) const = 0;
    virtual bool Released(InputAction action) const = 0;

    // Keyboard and left stick together: x strafes right, y walks forward,
    // each -1..1.
    virtual InputAxes Move() const = 0;
    // Mouse movement this frame while the mouse is captured for looking,
    // in pixels, y down; nothing while the cursor is free.
    virtual InputAxes MouseLook() const = 0;
    // The right stick, -1..1, y down; dead zone applied.
    virtual InputAxes StickLook() const = 0;
    // Wheel steps this frame, positive away from the player.
    virtual float Wheel() const = 0;
    // Text typed this frame (UTF-8), for text fields.
    virtual std::string_view Text() const = 0;
    // Whether a gamepad is connected.
    virtual bool gamepad() const = 0;

    // Asks for mouse look: the mouse is captured (relative mode, cursor
    // hidden) from the end of a frame that asked until the end of the next,
    // while the window has focus and FreeCursor is not held. Whoever knows
    // that play is on with no screen up asks once a frame.
    virtual void RequestMouseLook() = 0;
    virtual bool mouseLookActive() const = 0;

    // Set for the frame after the window lost the keyboard focus.
    virtual bool focusLost() const = 0;
};

}  // namespace tw
