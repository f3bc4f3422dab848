#pragma once
// Which keys, mouse buttons and gamepad buttons trigger each action: the
// defaults, and the small text file in the data folder that rebinds them.
//
//   # action = input, input...
//   reload = R, Pad X
//   fire = Mouse Left, Pad RT
//
// Keys take SDL's key names ("W", "Left Ctrl", "Escape", "F11"); mouse
// buttons are "Mouse Left|Right|Middle"; gamepad buttons "Pad A|B|X|Y|LB|RB|
// LT|RT|Start|Back|LS|RS|Up|Down|Left|Right". An action the file leaves out
// keeps its defaults.
#include <array>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace tw::backend {

// One physical input: a key (SDL scancode), a mouse button (0 left,
// 1 right, 2 middle) or a gamepad button (SDL game-controller button, or a
// trigger below).
struct InputCode {
    enum class Device { Key, Mouse, Pad };
    Device device = Device::Key;
    int code = 0;
    bool operator==(const InputCode&) const = default;
};

// The triggers, read as buttons past half travel.
inline constexpr int kPadTriggerLeft = 40;
inline constexpr int kPadTriggerRight = 41;
inline constexpr int kPadButtons = 42;

class InputMap {
public:
    inline static const char* kFileName = "input.map";

    static InputMap Defaults();
    // Applies "action = input, input" lines; returns one message per bad line.
    std::vector<std::string> Apply(const std::string& text);
    std::string Format() const;

    const std::vector<InputCode>& codes(InputAction action) const {
        return bindings_.at(static_cast<std::size_t>(action));
    }
    void Bind(InputAction action, std::vector<InputCode> codes) {
        bindings_.at(static_cast<std::size_t>(action)) = std::move(codes);
    }

    // "R" -> the key R; nothing (false) for an unknown name.
    static bool ParseCode(const std::string& name, InputCode& out);
    static std::string CodeName(const InputCode& code);

private:
    std::array<std::vector<InputCode>, static_cast<std::size_t>(InputAction::Count)> bindings_;
};

}  // namespace tw::backend
