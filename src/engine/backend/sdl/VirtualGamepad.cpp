/*
 * Lets code press buttons and move axes on a joystick that SDL simulates. Attach creates the
 * device and opens it as a controller; until then SetButton and SetAxis do nothing. Their changes
 * become ordinary SDL controller events, which Pump reads when Attach was told to pump here, and
 * the window's event loop reads otherwise.
 */
#include "engine/backend/sdl/VirtualGamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backend/InputState.h"
#include "engine/backend/PadNavigation.h"
#include "platform/Log.h"

namespace tw::backend {
namespace {

// Held by pointer, so the pad keeps the address that the pump's lambda captures.
struct VirtualGamepadSlot {
    std::unique_ptr<VirtualGamepad> pad;
};

// Full deflection is 32767 either way, so -32768 is not produced; 0.5 gives 16383.5, rounded to
// 16384.
Sint16 ToSdl(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

VirtualGamepad& VirtualGamepad::Of(Engine& engine) {
    auto& slot = engine.Slot<VirtualGamepadSlot>();
    if (!slot.pad) slot.pad = std::make_unique<VirtualGamepad>();
    return *slot.pad;
}

VirtualGamepad::~VirtualGamepad() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    if (ownSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool VirtualGamepad::Attach(Engine& engine, bool pumpHere, std::string& error) {
    if (joystick_) return true;
    // A test's pad is pressed while the window may not have the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The flag keeps a retry after a failed attach from starting the subsystem twice.
    if (pumpHere && !ownSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string("no SDL game controllers (") + SDL_GetError() + ")";
            return false;
        }
        ownSubsystem_ = true;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    // One bit for each axis from 0 up: SDL's six axes give 0x3F.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Tarnwick virtual gamepad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ < 0) {
        error = std::string("cannot attach a virtual gamepad (") + SDL_GetError() + ")";
        return false;
    }
    joystick_ = SDL_JoystickOpen(device_);
    controller_ = SDL_IsGameController(device_) ? SDL_GameControllerOpen(device_) : nullptr;
    if (!joystick_ || !controller_) {
        error = std::string("the virtual gamepad is no game controller (") + SDL_GetError() + ")";
        return false;
    }
    // Triggers rest at the bottom of their range.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    // The lambda holds this and engine by reference, so both must outlive the pump. Windowed, no
    // pump is set, since a second poller would take events from the window's loop.
    if (pumpHere) SetPadPump(engine, [this, &engine] { Pump(engine); });
    return true;
}

void VirtualGamepad::SetButton(int button, bool down) {
    if (!joystick_) return;
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    // The call above only stores the new state; the update turns it into a queued event, so a
    // release that follows at once does not overwrite the press.
    SDL_JoystickUpdate();
}

void VirtualGamepad::SetAxis(int axis, float value) {
    if (!joystick_) return;
    // For a trigger, 0 becomes -32768, 1 becomes 32767 and 0.5 becomes -1, near the middle of the
    // raw range.
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger spans the whole axis: released at its minimum.
    const Sint16 raw = trigger ? static_cast<Sint16>(std::lround(-32768.0 + std::clamp(value, 0.0f, 1.0f) * 65535.0))
                               : ToSdl(value);
    SDL_JoystickSetVirtualAxis(joystick_, axis, raw);
    SDL_JoystickUpdate();
}

// Headless: what the window backend's event loop does for pads.
void VirtualGamepad::Pump(Engine& engine) {
    // opened_ starts empty: the pad enters it through its own device-added event, which is queued
    // ahead of its button events. Handle's result is ignored, so events that are not a
    // controller's are dropped here.
    InputState& input = InputState::Of(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) opened_.Handle(e, input);
    input.SetGamepadConnected(!opened_.empty());
}

}  // namespace tw::backend
