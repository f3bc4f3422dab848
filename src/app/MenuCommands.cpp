// Script commands the menu's screens need: keys, sliders, and what a
// widget shows (pressable, colour), and the last link opened.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "engine/app/ScriptLine.h"
#include "platform/Input.h"
#include "platform/Links.h"
#include "platform/Ui.h"

namespace tw {

namespace {

// Drives keys and sliders, and checks what widgets show. The widget commands find their object by
// path and then look for the component they need. A key press runs one frame so the game can see
// it, while a slider changes at once with no frame run. The expect commands turn the wanted and
// the found value into text of the same form and leave the comparison to ExpectScriptValue.
std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The key down for one frame, as the window's Escape would be.
std::string PressKey(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "escape|up|down|left|right|pageup|pagedown|home|end");
    // Built once, on the first call. The keys are lower case because the argument is lowered
    // before the lookup, and "back" is a second name for escape.
    static const std::map<std::string, Key> keys{
        {"escape", Key::Back}, {"back", Key::Back},         {"up", Key::Up},     {"down", Key::Down},
        {"left", Key::Left},   {"right", Key::Right},       {"pageup", Key::PageUp},
        {"pagedown", Key::PageDown}, {"home", Key::Home},   {"end", Key::End},
    };
    auto it = keys.find(Lower(args.at(0)));
    // Bad must not return, because the iterator is followed just below.
    if (it == keys.end()) args.Bad(0, "escape, up, down, left, right, pageup, pagedown, home or end");
    Input::Of(ctx.engine).PressKey(it->second);
    // The key is set first and the frame run after it, so the frame number in the reply is the
    // count after that step.
    ctx.engine.Step();
    return "pressed, frame " + std::to_string(ctx.engine.frameCount());
}

// As a drag to VALUE would: clamped to the slider's range, announced to
// its bindings.
std::string MoveSlider(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "PATH VALUE");
    GameObject& o = ctx.Object(args.at(0));
    auto* slider = o.GetComponent<ui::Slider>();
    if (!slider) throw ScriptError("\"" + o.Path() + "\" has no slider");
    // A hidden or disabled slider is refused, as a person could not drag it either.
    if (!o.activeInHierarchy()) throw ScriptError("\"" + o.Path() + "\" is not active");
    if (!slider->interactable) throw ScriptError("slider \"" + o.Path() + "\" is not interactable");
    slider->SetValue(args.Float(1));
    // Read back from the slider, so a VALUE beyond the range is answered with the value the slider
    // really took.
    return "value " + FormatFloat(slider->value());
}

// The first component found decides, in the order button, toggle, slider, so an object with both a
// button and a slider answers for its button. Only the flag is read; whether the object is active
// is left to the caller.
bool Interactable(GameObject& o) {
    if (auto* b = o.GetComponent<ui::Button>()) return b->interactable;
    if (auto* t = o.GetComponent<ui::Toggle>()) return t->interactable;
    if (auto* s = o.GetComponent<ui::Slider>()) return s->interactable;
    throw ScriptError("\"" + o.Path() + "\" has no button, toggle or slider");
}

// Tests the flag alone, so an inactive object can still pass as true; query pressable also asks
// whether it is active.
std::string ExpectInteractable(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "PATH true|false");
    const bool expected = args.Bool(1);
    ExpectScriptValue(expected ? "true" : "false", Interactable(ctx.Object(args.at(0))) ? "true" : "false");
    return "ok";
}

// Whether a press would take: active and interactable; never a failure.
std::string QueryPressable(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "PATH");
    try {
        GameObject& o = ctx.Object(args.at(0));
        // The active test comes first and cuts the other short: an inactive object answers "false"
        // even without a widget, while an active one without a widget throws and ends as
        // "missing".
        return o.activeInHierarchy() && Interactable(o) ? "true" : "false";
    } catch (const ScriptError&) {
        return "missing";
    }
}

std::string Hex(const ui::Color& c) {
    // Clamped before scaling, so a channel never needs more than two hex digits: 1.5 becomes 255,
    // or FF, and 0.5 becomes 127.5, which rounds to 128, or 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// An image's tint, or else a text's colour, as #RRGGBBAA.
std::string ExpectColor(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "PATH #RRGGBBAA");
    std::string want = args.at(1);
    // Hex writes capitals, so the wanted colour is raised to match and "#ff0000ff" is accepted.
    for (char& c : want) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Nine characters are the # and eight digits, so the short form "#FFF" is refused. The digit
    // search starts at 1 to pass over the #.
    if (want.size() != 9 || want[0] != '#' ||
        want.find_first_not_of("0123456789ABCDEF", 1) != std::string::npos) {
        args.Bad(1, "a colour as #RRGGBBAA");
    }
    GameObject& o = ctx.Object(args.at(0));
    std::string got;
    if (auto* image = o.GetComponent<ui::Image>()) got = Hex(image->color);
    else if (auto* text = o.GetComponent<ui::Text>()) got = Hex(text->color);
    else throw ScriptError("\"" + o.Path() + "\" has no image or text");
    // An exact match: one step in one channel, 7F against 80, is a failure.
    ExpectScriptValue(want, got);
    return "ok";
}

std::string ExpectOpened(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "\"LINK\"");
    const std::string& last = Links::LastOpened(ctx.engine);
    // Both sides are quoted in the same way, so the quoting itself cannot make them differ.
    ExpectScriptValue(QuoteScriptWord(args.at(0), true), QuoteScriptWord(last, true));
    return "ok";
}

}  // namespace

void AddMenuCommands(ScriptDriver& driver) {
    driver.AddCommand("key", PressKey);
    driver.AddCommand("slider", MoveSlider);
    driver.AddCommand("expect", "interactable", ExpectInteractable);
    driver.AddCommand("query", "pressable", QueryPressable);
    driver.AddCommand("expect", "color", ExpectColor);
    driver.AddCommand("expect", "opened", ExpectOpened);
}

}  // namespace tw
