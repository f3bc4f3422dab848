#pragma once
// The gamepads SDL has opened, by joystick instance id, and their events
// fed to the input: one way for the window's event loop and the headless
// pump of the virtual gamepad.
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace tw::backend {

class InputState;

class PadSet {
public:
    PadSet() = default;
    ~PadSet();
    PadSet(const PadSet&) = delete;
    PadSet& operator=(const PadSet&) = delete;

    // Opens the controller at SDL's device index, once.
    void Open(int deviceIndex);
    // A controller's event (plugged in or out, a button, an axis) handled;
    // false for any other event.
    bool Handle(const SDL_Event& e, InputState& input);
    bool empty() const { return pads_.empty(); }

private:
    std::map<int, _SDL_GameController*> pads_;
};

}  // namespace tw::backend
