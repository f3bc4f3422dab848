#pragma once
// The tints of a pressable widget by state, multiplied into the colour of
// the picture on its object when drawn.
#include "platform/ui/Color.h"

namespace tw::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Disabled wins over pressed, pressed over the pointer's hover.
    Color For(bool interactable, bool hovered, bool pressed) const {
        if (!interactable) return disabledColor;
        if (pressed) return pressedColor;
        if (hovered) return highlightedColor;
        return normalColor;
    }
};

// Pointer state a pressable widget keeps for its tint.
class PointerState {
public:
    bool hovered() const { return hovered_; }
    bool held() const { return held_; }

protected:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace tw::ui
