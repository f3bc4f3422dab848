#pragma once
// Input as the game and kits see it. Two parts, kept per engine:
//  - the keys the game asks about as "went down this frame" (the menu's
//    back key, list navigation): a backend or the script driver presses a
//    key; the press counts for the frame that follows and is cleared once
//    that frame has run;
//  - the player's actions (each bound to keys, mouse buttons and gamepad
//    buttons by the input map in the data folder), held or pressed this
//    frame, the look delta while the mouse is captured, the wheel and the
//    sticks, read from the engine's input source. With no source installed
//    (a bare test engine) nothing is ever held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace tw {

// The back key is the platform's Escape (a phone's back button). The
// navigation keys scroll a focused list. Submit (Enter, keypad Enter,
// Space, gamepad A) confirms what a screen offers.
enum class Key : std::uint8_t { Back, Up, Down, Left, Right, PageUp, PageDown, Home, End, Submit, Count };

// What the player last played with, so prompts can name the right controls.
enum class InputDevice : std::uint8_t { KeyboardMouse, Touch, Gamepad };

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

// The name used in the input map ("reload", "weapon1"...); empty for Count.
std::string_view InputActionName(InputAction action);

struct InputAxes {
    float x = 0, y = 0;
};

// What the engine's input (fed by the window backend or the script
// driver) provides; see the Input methods of the same names.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual bool Held(InputAction action) const = 0;
    virtual bool Pressed(InputAction action) const = 0;
    virtual bool Released(InputAction action) const = 0;
    virtual InputAxes Move() const = 0;
    virtual InputAxes MouseLook() const = 0;
    virtual InputAxes StickLook() const = 0;
    virtual float Wheel() const = 0;
    virtual std::string_view Text() const = 0;
    virtual bool gamepad() const = 0;
    virtual InputDevice lastDevice() const = 0;
    virtual std::string BindingLabel(InputAction action, InputDevice device) const = 0;
    virtual void RequestMouseLook() = 0;
    virtual bool mouseLookActive() const = 0;
    virtual bool focusLost() const = 0;
};

class Input {
public:
    static Input& Of(Engine& engine) { return engine.Slot<Input>(); }
    static Input& current() { return Of(Engine::Get()); }

    // --- keys: what the game reads ---
    bool GetKeyDown(Key key) const { return down_.at(Index(key)) == Armed::ThisFrame; }
    bool BackPressed() const { return GetKeyDown(Key::Back); }

    // --- keys: what a backend feeds, between frames ---
    // Down during the next frame (a press while a frame runs waits for the
    // one after it).
    void PressKey(Key key) { down_.at(Index(key)) = Armed::NextFrame; }
    // A pending press already acted on (a gamepad's A or B that pressed
    // the focused or the cancel button): the coming frame does not see it.
    void Consume(Key key) {
        if (down_.at(Index(key)) == Armed::NextFrame) down_.at(Index(key)) = Armed::None;
    }
    // Called by the engine's Input phase: last frame's presses expire and
    // the pending ones become this frame's.
    void BeginFrame() {
        for (auto& k : down_) k = k == Armed::NextFrame ? Armed::ThisFrame : Armed::None;
    }

    // --- actions ---
    bool Held(InputAction a) const { return source_ && source_->Held(a); }
    // Went down since the previous frame (also when already released again).
    bool Pressed(InputAction a) const { return source_ && source_->Pressed(a); }
    bool Released(InputAction a) const { return source_ && source_->Released(a); }
    // Keyboard and left stick together: x strafes right, y walks forward,
    // each -1..1.
    InputAxes Move() const { return source_ ? source_->Move() : InputAxes{}; }
    // Mouse movement this frame while the mouse is captured for looking,
    // in pixels, y down; nothing while the cursor is free.
    InputAxes MouseLook() const { return source_ ? source_->MouseLook() : InputAxes{}; }
    // The right stick, -1..1, y down; dead zone applied.
    InputAxes StickLook() const { return source_ ? source_->StickLook() : InputAxes{}; }
    // Wheel steps this frame, positive away from the player.
    float Wheel() const { return source_ ? source_->Wheel() : 0.0f; }
    // Text typed this frame (UTF-8), for text fields.
    std::string_view Text() const { return source_ ? source_->Text() : std::string_view{}; }
    bool gamepad() const { return source_ && source_->gamepad(); }
    // The device of the player's latest press, motion or touch (keyboard
    // and mouse until another is used).
    InputDevice lastDevice() const { return source_ ? source_->lastDevice() : InputDevice::KeyboardMouse; }
    // How the first input bound to `action` on `device` reads on screen:
    // "R", "Space", "Left mouse button", "RT"; empty when nothing on that
    // device is bound to it (touch has no bindings: its buttons are widgets).
    std::string BindingLabel(InputAction action, InputDevice device) const {
        return source_ ? source_->BindingLabel(action, device) : std::string{};
    }

    // Asks for mouse look: the mouse is captured (relative mode, cursor
    // hidden) from the end of a frame that asked until the end of the next,
    // while the window has focus, FreeCursor is not held and the player is
    // not on touch (a finger dragging the free area looks then). Whoever knows
    // that play is on with no screen up asks once a frame.
    void RequestMouseLook() {
        if (source_) source_->RequestMouseLook();
    }
    bool mouseLookActive() const { return source_ && source_->mouseLookActive(); }
    // Set for the frame after the window lost the keyboard focus.
    bool focusLost() const { return source_ && source_->focusLost(); }

    // The engine's input installs itself here.
    void SetSource(InputSource* source) { source_ = source; }

private:
    enum class Armed : std::uint8_t { None, NextFrame, ThisFrame };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::array<Armed, static_cast<std::size_t>(Key::Count)> down_{};
    InputSource* source_ = nullptr;
};

}  // namespace tw
