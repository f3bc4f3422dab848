/*
 * Registers script commands that act on the window, mouse and keys as a player would, and adds the
 * touch and gamepad commands. Mouse commands take one of two paths: while the mouse looks, motion
 * and buttons go to InputState, and otherwise they go to the PointerDispatcher at a place in the
 * window. That place is kept in an engine slot shared by clicks and relative moves. Bad arguments
 * and impossible targets end in a ScriptError.
 */
#include "engine/backend/WindowCommands.h"

#include <algorithm>
#include <utility>

#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/backend/Frontend.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/backend/TouchCommands.h"
#include "engine/backend/sdl/GamepadCommands.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "platform/ui/RectTransform.h"

namespace tw::backend {
namespace {

// The pointer's place in window pixels, kept for relative moves.
struct PointerPlace {
    // Negative x means the pointer has not been placed yet; the first relative move then starts
    // from the middle of the window.
    float x = -1, y = -1;
};

void ClickAt(Engine& engine, Size win, float x, float y) {
    auto& pointer = ui::PointerDispatcher::Of(engine);
    auto& place = engine.Slot<PointerPlace>();
    // Remembered so that a later relative move starts from the click.
    place = {x, y};
    // The pointer has to arrive before the button goes down, since Button itself carries no
    // position.
    pointer.Move(x, y, static_cast<float>(win.width), static_cast<float>(win.height));
    pointer.Button(0, true);
    pointer.Button(0, false);
}

// Where a widget is drawn: its centre in window pixels from the top left.
std::pair<float, float> WidgetCentre(const GameObject& o, Size win) {
    // The checks run from the widget's own state to its place on screen, so the error names the
    // first reason it cannot be clicked.
    if (!o.activeInHierarchy()) throw ScriptError("\"" + o.Path() + "\" is not active");
    auto* rt = o.GetComponent<ui::RectTransform>();
    if (!rt) throw ScriptError("\"" + o.Path() + "\" is not a widget");
    ui::Rect r = ui::ScreenRect(*rt, {static_cast<float>(win.width), static_cast<float>(win.height)});
    if (r.width <= 0 || r.height <= 0) throw ScriptError("\"" + o.Path() + "\" is on no canvas");
    // The rectangle's y counts up from the bottom while window pixels count down from the top. In
    // a window 600 high, a widget at y 100 and 50 high has its centre at 600 - 125 = 475.
    const float x = r.x + r.width / 2, y = static_cast<float>(win.height) - (r.y + r.height / 2);
    // The right and bottom edges are already outside: in a window 800 wide, x may reach just under
    // 800.
    if (x < 0 || y < 0 || x >= static_cast<float>(win.width) || y >= static_cast<float>(win.height)) {
        throw ScriptError("\"" + o.Path() + "\" is outside the window");
    }
    return {x, y};
}

}  // namespace

void AddWindowCommands(ScriptDriver& driver, Frontend& frontend) {
    driver.SetFrameRunner([&frontend] { frontend.DrawnFrame(); });
    driver.AddCommand("screenshot", [&frontend](ScriptContext&, const ScriptArgs& args) {
        args.Need(1, "FILE");
        std::string error;
        if (!frontend.Screenshot(args.at(0), error)) throw ScriptError("screenshot failed: " + error);
        // The drawable's size in pixels, which on a high-density display can differ from the
        // window's size.
        Size s = frontend.backend().drawableSize();
        return "saved " + std::to_string(s.width) + "x" + std::to_string(s.height);
    });

    driver.AddCommand("window", "size", [&frontend](ScriptContext&, const ScriptArgs& args) {
        args.Need(2, "W H");
        auto w = args.Int(0), h = args.Int(1);
        // Checked before the casts below, so a huge number cannot wrap into a valid int.
        if (w < 1 || h < 1 || w > 8192 || h > 8192) throw ScriptError("window size must be 1 to 8192 pixels a side");
        frontend.backend().SetWindowSize({static_cast<int>(w), static_cast<int>(h)});
        // Read back from the backend, so the reply gives the size the window reports and not
        // simply the one asked for.
        Size s = frontend.backend().windowSize();
        return std::to_string(s.width) + "x" + std::to_string(s.height);
    });

    // The window losing and regaining the keyboard focus (alt-tab).
    driver.AddCommand("window", "focus", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "on|off");
        // Any other word is refused here; without this check a misspelt "on" would count as losing
        // the focus.
        if (args.at(0) != "on" && args.at(0) != "off") args.Bad(0, "on or off");
        InputState::Of(ctx.engine).SetFocused(args.at(0) == "on");
        return std::string(args.at(0) == "on" ? "focused" : "focus lost");
    });

    driver.AddCommand("mouse", "move", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(2, "DX DY");
        auto dx = static_cast<float>(args.Number(0)), dy = static_cast<float>(args.Number(1));
        InputState& input = InputState::Of(ctx.engine);
        // As a window's: the motion is the mouse in use, captured from the next frame.
        const bool looking = input.mouseLookActive();
        input.NoteDevice(InputDevice::KeyboardMouse);
        if (looking) {
            input.MouseMotion(dx, dy);
            return std::string("looked");
        }
        // The cursor is free: move the pointer across the window.
        Size win = frontend.backend().windowSize();
        auto& place = ctx.engine.Slot<PointerPlace>();
        // In an 800 by 600 window the first "mouse move 10 -5" starts at 400 300 and ends at 410
        // 295.
        if (place.x < 0) place = {win.width / 2.0f, win.height / 2.0f};
        // Stops at the last pixel, 799 in a window 800 wide, because the width itself would lie
        // outside. The clamped place is what is stored, so motion past the edge is not saved up
        // and the way back starts at once.
        place.x = std::clamp(place.x + dx, 0.0f, static_cast<float>(win.width - 1));
        place.y = std::clamp(place.y + dy, 0.0f, static_cast<float>(win.height - 1));
        ui::PointerDispatcher::Of(ctx.engine).Move(place.x, place.y, static_cast<float>(win.width),
                                                   static_cast<float>(win.height));
        return "pointer at " + ScriptNumber(place.x) + " " + ScriptNumber(place.y);
    });

    driver.AddCommand("mouse", "click", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, 2, "PATH|X Y");
        InputState& input = InputState::Of(ctx.engine);
        Size win = frontend.backend().windowSize();
        // A lone "left" or "right" is read as a button and not as an object's path.
        const bool buttonWord = args.size() == 1 && (args.at(0) == "left" || args.at(0) == "right");
        // While the mouse looks there is no free cursor to click with, so a path or a point is
        // refused. The button words are the opposite case and need the look to be active.
        if (!buttonWord && input.mouseLookActive()) {
            throw ScriptError("the mouse is captured for looking: hold alt (key left_alt down) or click left|right");
        }
        if (args.size() == 2) {
            auto x = static_cast<float>(args.Number(0)), y = static_cast<float>(args.Number(1));
            if (x < 0 || y < 0 || x >= static_cast<float>(win.width) || y >= static_cast<float>(win.height)) {
                throw ScriptError("point " + ScriptNumber(x) + " " + ScriptNumber(y) + " is outside the " + std::to_string(win.width) +
                                  "x" + std::to_string(win.height) + " window");
            }
            ClickAt(ctx.engine, win, x, y);
            input.NoteDevice(InputDevice::KeyboardMouse);
            return "clicked at " + ScriptNumber(x) + " " + ScriptNumber(y);
        }
        if (buttonWord) {
            // With the mouse captured, the buttons are the trigger and the scope.
            if (!input.mouseLookActive()) throw ScriptError("the cursor is free: click a PATH or X Y");
            // Mouse codes are 0 for left and 1 for right, the order CodeLabel uses for its names.
            InputCode button{InputCode::Device::Mouse, args.at(0) == "left" ? 0 : 1};
            input.Feed(button, true);
            // Released before any frame has run. The press is still seen, because InputState
            // counts presses until the frame ends and does not rely on the button being down. No
            // frame is stepped here, so the script has to run one for the actions to react.
            input.Feed(button, false);
            return args.at(0) + " button";
        }
        // The widget's centre, where the UI draws it; the click goes to
        // whatever is on top there, as a player's would.
        const auto [x, y] = WidgetCentre(ctx.Object(args.at(0)), win);
        ClickAt(ctx.engine, win, x, y);
        input.NoteDevice(InputDevice::KeyboardMouse);
        return "clicked at " + ScriptNumber(x) + " " + ScriptNumber(y);
    });

    // Where a player would click to press it, for a driver that clicks
    // through the desktop: "X Y", or why it cannot be clicked.
    driver.AddCommand("query", "place", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "PATH");
        // A widget that cannot be clicked is an answer here, not a failed command: the same error
        // that stops "mouse click" comes back as "none: " and the reason. A wrong number of
        // arguments is checked outside the try and still fails.
        try {
            const auto [x, y] = WidgetCentre(ctx.Object(args.at(0)), frontend.backend().windowSize());
            return ScriptNumber(x) + " " + ScriptNumber(y);
        } catch (const ScriptError& e) {
            return std::string("none: ") + e.what();
        }
    });

    driver.AddCommand("key", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, 2, "NAME [down|up]");
        // SDL calls the system back key "AC Back". ParseKeyName turns the underscore into a space,
        // so "back" ends up as that key.
        std::string name = args.at(0) == "back" ? "ac_back" : args.at(0);
        auto code = ParseKeyName(name);
        // Bad does not return, so the code is known to hold a value from here on.
        if (!code) args.Bad(0, "a key name (r, escape, space, f12, left_ctrl...)");
        InputState& input = InputState::Of(ctx.engine);
        if (args.size() == 2) {
            if (args.at(1) != "down" && args.at(1) != "up") args.Bad(1, "down or up");
            // Only the state changes and no frame runs: after "down" the key stays held over the
            // following frames until an "up" or a general release.
            input.Feed(*code, args.at(1) == "down");
            return args.at(1);
        }
        // Pressed and released, then one frame, which sees the press (the
        // menu's back key counts for the frame after it is fed).
        input.Feed(*code, true);
        input.Feed(*code, false);
        // Steps the engine itself, so by the time the reply is given the frame has already dealt
        // with the press.
        ctx.engine.Step();
        return "pressed, frame " + std::to_string(ctx.engine.frameCount());
    });

    AddTouchCommands(driver, frontend);
    AddGamepadCommands(driver, frontend);
}

}  // namespace tw::backend
