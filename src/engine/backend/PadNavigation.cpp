/*
 * Turns gamepad state into one focus step per frame. The hook pumps events, reads fresh presses
 * and held directions from InputState, hands the resulting move, submit and cancel to the
 * FocusNavigator, and consumes the keys it acted on. The held direction and the repeat timer live
 * in an engine slot between frames, and the same slot carries the optional pump.
 */
#include "engine/backend/PadNavigation.h"

#include <SDL2/SDL_gamecontroller.h>

#include <cmath>

#include "engine/backend/InputState.h"
#include "engine/ui/FocusNavigator.h"
#include "platform/AppFacts.h"
#include "platform/Input.h"

namespace tw::backend {
namespace {

constexpr float kStickPush = 0.5f;
constexpr float kRepeatDelay = 0.45f, kRepeatEvery = 0.12f;

struct PadNavigation {
    bool installed = false;
    std::function<void()> pump;
    int heldX = 0, heldY = 0;  // the direction held last frame
    // Seconds until a held direction moves the focus again.
    float repeatIn = 0;
};

int Sign(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

void Step(Engine& engine, PadNavigation& nav) {
    // Pumped before anything is read, so events it delivers count in this frame.
    if (nav.pump) nav.pump();
    InputState& input = InputState::Of(engine);
    auto pad = [&](int b) { return input.Down(InputCode{InputCode::Device::Pad, b}); };
    ui::NavInput in;
    // A d-pad press moves at once, even one let go before this frame.
    if (input.PadPresses(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) in.dx = -1;
    if (input.PadPresses(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) in.dx = 1;
    if (input.PadPresses(SDL_CONTROLLER_BUTTON_DPAD_UP)) in.dy = 1;
    if (input.PadPresses(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) in.dy = -1;
    // One axis per step: with both pressed in a frame, the horizontal move wins.
    if (in.dx != 0) in.dy = 0;
    // Held (the d-pad or the stick past half way, its larger axis): again
    // after a pause, then steadily.
    const float sx = input.PadAxis(SDL_CONTROLLER_AXIS_LEFTX), sy = -input.PadAxis(SDL_CONTROLLER_AXIS_LEFTY);
    // Opposite buttons held together cancel out: 1 - 1 gives 0.
    int hx = static_cast<int>(pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) - static_cast<int>(pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    int hy = static_cast<int>(pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) - static_cast<int>(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // The stick counts only while the d-pad gives no direction. A push of 0.6 right and 0.3 up
    // becomes a plain step right; 0.4 on both axes is nothing.
    if (hx == 0 && hy == 0 && std::fmax(std::fabs(sx), std::fabs(sy)) > kStickPush) {
        if (std::fabs(sx) >= std::fabs(sy)) hx = Sign(sx);
        else hy = Sign(sy);
    }
    if (hx != 0 && hy != 0) hy = 0;
    if (hx != nav.heldX || hy != nav.heldY) {
        // Newly pushed: the stick moves now (a d-pad press already did).
        if (in.dx == 0 && in.dy == 0) {
            in.dx = hx;
            in.dy = hy;
        }
        // Any change of direction restarts the long pause, as does letting go. Holding one way
        // moves at once, again after about 0.45 s, then about every 0.12 s.
        nav.repeatIn = kRepeatDelay;
    } else if (hx != 0 || hy != 0) {
        // Unscaled time, so the repeat does not depend on the game's time scale.
        nav.repeatIn -= engine.unscaledDeltaTime();
        if (nav.repeatIn <= 0) {
            in.dx = hx;
            in.dy = hy;
            nav.repeatIn = kRepeatEvery;
        }
    }
    nav.heldX = hx;
    nav.heldY = hy;
    in.submit = input.PadPresses(SDL_CONTROLLER_BUTTON_A) > 0;
    in.cancel = input.PadPresses(SDL_CONTROLLER_BUTTON_B) > 0;
    in.shown = input.lastDevice() == InputDevice::Gamepad;
    const ui::Vec2 screen = AppFacts::Of(engine).screenSize;
    // The last argument is true when the last finished frame did not ask for mouse look.
    const auto result = ui::FocusNavigator::Of(engine).Step(engine, screen, in, !input.lookWanted());
    if (result.submitted) Input::Of(engine).Consume(Key::Submit);
    if (result.cancelled) Input::Of(engine).Consume(Key::Back);
}

}  // namespace

void InstallPadNavigation(Engine& engine) {
    auto& nav = engine.Slot<PadNavigation>();
    // A second hook would step the focus twice for each press.
    if (nav.installed) return;
    nav.installed = true;
    engine.AddFrameHook(FramePhase::Input, [&engine, &nav] { Step(engine, nav); });
}

// Step looks at the pump each frame, so it can be set before or after the hook is installed.
void SetPadPump(Engine& engine, std::function<void()> pump) { engine.Slot<PadNavigation>().pump = std::move(pump); }

}  // namespace tw::backend
