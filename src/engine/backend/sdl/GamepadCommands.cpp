/*
 * Drives a virtual gamepad from script commands, so that its buttons and axes arrive through SDL
 * as a real pad's would. Each command that moves something checks its arguments first and only
 * then fetches the pad, which attaches it if need be; a mistyped command therefore plugs nothing
 * in. Only a button command without "down" or "up" runs a frame; other changes wait for the next
 * one. The focus query reads the navigator and leaves the pad alone.
 */
#include "engine/backend/sdl/GamepadCommands.h"

#include <SDL2/SDL.h>

#include "engine/app/ScriptDriver.h"
#include "engine/backend/Frontend.h"
#include "engine/backend/sdl/VirtualGamepad.h"
#include "engine/ui/FocusNavigator.h"

namespace tw::backend {
namespace {

VirtualGamepad& Pad(ScriptContext& ctx, Frontend& frontend) {
    VirtualGamepad& pad = VirtualGamepad::Of(ctx.engine);
    std::string error;
    // The window backend polls SDL's events already; headless, the pad's own pump does.
    if (!pad.Attach(ctx.engine, frontend.backend().name() != "sdl", error)) throw ScriptError(error);
    return pad;
}

// Picks the axis number for the named side. Nothing follows Bad because it does not return.
int Side(const ScriptArgs& args, std::size_t i, int left, int right) {
    if (args.at(i) == "left") return left;
    if (args.at(i) == "right") return right;
    args.Bad(i, "left or right");
}

float In(const ScriptArgs& args, std::size_t i, float min, float max) {
    const float v = args.Float(i);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // The message knows just the two ranges in use, -1 to 1 and 0 to 1, so a caller with another
    // range needs new wording here.
    if (!(v >= min && v <= max)) args.Bad(i, min < 0 ? "a number from -1 to 1" : "a number from 0 to 1");
    return v;
}

}  // namespace

void AddGamepadCommands(ScriptDriver& driver, Frontend& frontend) {
    driver.AddCommand("gamepad", "button", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, 2, "NAME [down|up]");
        // Takes SDL's own button names, so the d-pad is "dpup" and so on; an unknown name gives
        // the invalid value tested below.
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(args.at(0).c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            args.Bad(0, "an SDL button name (a, b, x, y, start, back, dpup, dpdown, dpleft, dpright, leftshoulder...)");
        }
        if (args.size() == 2 && args.at(1) != "down" && args.at(1) != "up") args.Bad(1, "down or up");
        VirtualGamepad& pad = Pad(ctx, frontend);
        if (args.size() == 2) {
            // The button stays as set until another command changes it, and no frame runs here.
            pad.SetButton(button, args.at(1) == "down");
            return args.at(1);
        }
        // Pressed and released, then the frame that sees both.
        pad.SetButton(button, true);
        pad.SetButton(button, false);
        // Both changes are made before this single frame, so the press has to be noticed from the
        // events and not from the button being down.
        ctx.engine.Step();
        return "pressed, frame " + std::to_string(ctx.engine.frameCount());
    });

    driver.AddCommand("gamepad", "trigger", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(2, "left|right VALUE");
        const int axis = Side(args, 0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        const float v = In(args, 1, 0, 1);
        // The trigger keeps this value over later frames; a script lets go by setting 0.
        Pad(ctx, frontend).SetAxis(axis, v);
        return args.at(0) + " trigger " + args.at(1);
    });

    // Y as SDL reads a stick: positive is down (towards the player).
    driver.AddCommand("gamepad", "stick", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(3, "left|right X Y");
        // Only the x axis is looked up. For "right" that is axis 2, and the y below is 2 + 1 = 3.
        const int x = Side(args, 0, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_RIGHTX);
        const float vx = In(args, 1, -1, 1), vy = In(args, 2, -1, 1);
        VirtualGamepad& pad = Pad(ctx, frontend);
        // The stick stays pushed until it is set again; "0 0" centres it.
        pad.SetAxis(x, vx);
        pad.SetAxis(x + 1, vy);  // SDL numbers each stick's y right after its x
        return args.at(0) + " stick " + args.at(1) + " " + args.at(2);
    });

    driver.AddCommand("query", "focus", [&frontend](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        auto& nav = ui::FocusNavigator::Of(ctx.engine);
        const Size win = frontend.backend().windowSize();
        // Brings the focus up to date with the current screen and window size, so the query needs
        // no frame to run first.
        nav.Refresh(ctx.engine, {static_cast<float>(win.width), static_cast<float>(win.height)});
        const GameObject* o = nav.focused();
        // No widget has the focus, for which the reply is the bare word; a focused widget's path
        // comes in quotes, so the two cannot be confused.
        if (!o) return std::string("none");
        return "\"" + o->Path() + "\" " + (nav.shownFocus() ? "shown" : "hidden");
    });
}

}  // namespace tw::backend
