/*
 * Converts controls between their text form and the table that holds each action's list of inputs.
 * Defaults builds a complete table, and Apply then edits a table in place, line by line, so
 * actions the text doesn't mention keep what the table already had. Format goes the other way and
 * writes the whole table as text. ParseCode and CodeName do the same two conversions for a single
 * input and share the name tables at the top. No file is opened here: callers pass text in and get
 * text and error messages back.
 */
#include "engine/backend/InputMap.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "platform/Log.h"

namespace tw::backend {
namespace {

struct PadName {
    const char* name;
    int code;
};
// Read in both directions: ParseCode looks up by name, CodeName by code. A button without a row
// can't be named in the controls text and is written as "Pad ?", which ParseCode refuses.
constexpr PadName kPadNames[] = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"LT", kPadTriggerLeft},
    {"RT", kPadTriggerRight},
    {"Start", SDL_CONTROLLER_BUTTON_START},
    {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"LS", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"RS", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"Up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"Down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"Left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"Right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
// The index is the mouse button number used in InputCode. ParseCode and CodeName both count to a
// literal 3, so a fourth name needs both changed.
constexpr const char* kMouseNames[] = {"Left", "Right", "Middle"};

// On an all-blank string the first erase removes everything and the second has nothing left to do.
// The predicate takes unsigned char because std::isspace is undefined for negative char values.
std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Sizes are compared first, since std::equal reads as many characters from b as a has.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

InputCode Key(SDL_Scancode s) { return {InputCode::Device::Key, s}; }
InputCode Pad(int b) { return {InputCode::Device::Pad, b}; }
InputCode Mouse(int b) { return {InputCode::Device::Mouse, b}; }

}  // namespace

// Order within a list matters: the first input of a device is the one InputState::BindingLabel
// shows. An input may serve several actions, as Escape does for Pause and Back, and then one press
// triggers them all.
InputMap InputMap::Defaults() {
    InputMap m;
    using A = InputAction;
    m.Bind(A::MoveForward, {Key(SDL_SCANCODE_W), Key(SDL_SCANCODE_UP)});
    m.Bind(A::MoveBack, {Key(SDL_SCANCODE_S), Key(SDL_SCANCODE_DOWN)});
    m.Bind(A::MoveLeft, {Key(SDL_SCANCODE_A), Key(SDL_SCANCODE_LEFT)});
    m.Bind(A::MoveRight, {Key(SDL_SCANCODE_D), Key(SDL_SCANCODE_RIGHT)});
    m.Bind(A::Jump, {Key(SDL_SCANCODE_SPACE), Pad(SDL_CONTROLLER_BUTTON_A)});
    m.Bind(A::Crouch, {Key(SDL_SCANCODE_LCTRL), Key(SDL_SCANCODE_RCTRL), Pad(SDL_CONTROLLER_BUTTON_RIGHTSTICK)});
    m.Bind(A::Fire, {Mouse(0), Pad(kPadTriggerRight)});
    m.Bind(A::Scope, {Mouse(1), Pad(kPadTriggerLeft)});
    m.Bind(A::Reload, {Key(SDL_SCANCODE_R), Pad(SDL_CONTROLLER_BUTTON_X)});
    m.Bind(A::Weapon1, {Key(SDL_SCANCODE_1)});
    m.Bind(A::Weapon2, {Key(SDL_SCANCODE_2)});
    m.Bind(A::Weapon3, {Key(SDL_SCANCODE_3)});
    m.Bind(A::NextWeapon, {Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
    m.Bind(A::Grenade, {Key(SDL_SCANCODE_G), Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
    m.Bind(A::HealthPack, {Key(SDL_SCANCODE_H), Pad(SDL_CONTROLLER_BUTTON_Y)});
    m.Bind(A::AutoFire, {Key(SDL_SCANCODE_F), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP)});
    m.Bind(A::Pause, {Key(SDL_SCANCODE_ESCAPE), Pad(SDL_CONTROLLER_BUTTON_START)});
    m.Bind(A::Back, {Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_AC_BACK), Pad(SDL_CONTROLLER_BUTTON_B)});
    m.Bind(A::FullScreen, {Key(SDL_SCANCODE_F11)});
    m.Bind(A::Screenshot, {Key(SDL_SCANCODE_F12)});
    m.Bind(A::FreeCursor, {Key(SDL_SCANCODE_LALT), Key(SDL_SCANCODE_RALT)});
    return m;
}

// Leaves `out` untouched on failure. "pad rt" matches the prefix "Pad " without regard to case,
// the rest "rt" matches "RT", and `out` becomes pad code 41.
bool InputMap::ParseCode(const std::string& raw, InputCode& out) {
    std::string name = Trim(raw);
    auto rest = [&](std::string_view prefix) -> std::optional<std::string> {
        // The strict size test means something must follow the prefix. The name is already
        // trimmed, so a lone "Mouse" doesn't match "Mouse " and is looked up as a key name
        // instead.
        if (name.size() > prefix.size() && EqualNoCase(std::string_view(name).substr(0, prefix.size()), prefix)) {
            return Trim(name.substr(prefix.size()));
        }
        return std::nullopt;
    };
    if (auto m = rest("Mouse ")) {
        for (int i = 0; i < 3; ++i) {
            if (EqualNoCase(*m, kMouseNames[i])) {
                out = Mouse(i);
                return true;
            }
        }
        // Once the prefix matched, a wrong button name fails here and is not tried as a key.
        return false;
    }
    if (auto p = rest("Pad ")) {
        for (const auto& pn : kPadNames) {
            if (EqualNoCase(*p, pn.name)) {
                out = Pad(pn.code);
                return true;
            }
        }
        return false;
    }
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    if (s == SDL_SCANCODE_UNKNOWN) return false;
    out = Key(s);
    return true;
}

std::string InputMap::CodeName(const InputCode& code) {
    switch (code.device) {
        case InputCode::Device::Mouse:
            return std::string("Mouse ") + (code.code >= 0 && code.code < 3 ? kMouseNames[code.code] : "?");
        case InputCode::Device::Pad:
            for (const auto& pn : kPadNames) {
                if (pn.code == code.code) return std::string("Pad ") + pn.name;
            }
            return "Pad ?";
        case InputCode::Device::Key: break;
    }
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(code.code));
}

// A bad line or item adds a message and the rest of the text is still applied, so the table can
// end up partly changed.
std::vector<std::string> InputMap::Apply(const std::string& text) {
    std::vector<std::string> errors;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows, starting at 1.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::string where = "line " + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            errors.push_back(where + "expected \"action = input, input\"");
            continue;
        }
        std::string actionName = Trim(line.substr(0, eq));
        std::optional<InputAction> action;
        // Compares with the same InputActionName words that Format writes, ignoring case.
        for (int a = 0; a < static_cast<int>(InputAction::Count); ++a) {
            if (EqualNoCase(InputActionName(static_cast<InputAction>(a)), actionName)) {
                action = static_cast<InputAction>(a);
            }
        }
        if (!action) {
            errors.push_back(where + "unknown action \"" + actionName + "\"");
            continue;
        }
        std::vector<InputCode> codes;
        std::istringstream list(line.substr(eq + 1));
        std::string item;
        while (std::getline(list, item, ',')) {
            // Empty items, as in "R,,Pad X" or after a trailing comma, are passed over without a
            // message.
            if (Trim(item).empty()) continue;
            InputCode c;
            if (ParseCode(item, c)) {
                codes.push_back(c);
            } else {
                errors.push_back(where + "unknown input \"" + Trim(item) + "\"");
            }
        }
        // Replaces the action's whole list instead of adding to it. A line "jump =" therefore
        // leaves jump with no input, and when an action appears twice the later line wins.
        Bind(*action, std::move(codes));
    }
    return errors;
}

std::string InputMap::Format() const {
    std::string out =
        "# Tarnwick controls: action = input, input...\n"
        "# Keys by name (W, Left Ctrl, Escape, F11), Mouse Left|Right|Middle,\n"
        "# Pad A|B|X|Y|LB|RB|LT|RT|Start|Back|LS|RS|Up|Down|Left|Right.\n";
    // Actions with no input get a line too, such as "jump =", so that reading the text over the
    // defaults leaves them unbound.
    for (int a = 0; a < static_cast<int>(InputAction::Count); ++a) {
        auto action = static_cast<InputAction>(a);
        out += std::string(InputActionName(action)) + " =";
        const auto& list = codes(action);
        // The first item follows a space and later ones a comma, giving "reload = R, Pad X" for
        // the default reload.
        for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : " ") + CodeName(list[i]);
        out += '\n';
    }
    return out;
}

}  // namespace tw::backend
