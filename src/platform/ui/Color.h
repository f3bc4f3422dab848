#pragma once
// Colours of widgets: four floats 0..1, and the byte form content uses.
#include <cstdint>

namespace tw::ui {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
};

// A colour as red, green, blue and alpha bytes.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr operator Color() const {  // NOLINT: widens losslessly, like the engine it mirrors
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace tw::ui
