#pragma once
// A gamepad made by SDL itself (its virtual joystick, typed as a game
// controller), so scripts and tests press real SDL buttons and move real
// axes: the same controller events reach the input as from a pad in the
// hand. Windowed, the SDL backend opens it as it does any pad; headless
// (no SDL window), this starts SDL's controller subsystem alone and pumps
// its events into the input at the start of each frame. Kept per engine,
// attached on first use.
#include <string>

#include "engine/backend/sdl/PadSet.h"
#include "platform/Engine.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace tw::backend {

class VirtualGamepad {
public:
    static VirtualGamepad& Of(Engine& engine);
    VirtualGamepad() = default;
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Attaches it (headless: starts SDL's controllers and the pump, when
    // `pumpHere`); false and `error` when SDL cannot.
    bool Attach(Engine& engine, bool pumpHere, std::string& error);
    bool attached() const { return joystick_ != nullptr; }

    // SDL's game-controller button and axis numbers. Axes -1..1 (sticks,
    // y down) or 0..1 (triggers). Each change is handed to SDL at once, so
    // a press and release before the next frame are both seen.
    void SetButton(int button, bool down);
    void SetAxis(int axis, float value);

private:
    void Pump(Engine& engine);

    int device_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_GameController* controller_ = nullptr;  // keeps SDL making controller events
    bool ownSubsystem_ = false;
    PadSet opened_;  // headless: the pads the pump opened
};

}  // namespace tw::backend
