#pragma once
// The tints of a pressable widget by state, multiplied into the colour of
// the picture on its object when drawn.
#include "platform/ui/Color.h"
#include "platform/ui/Pointer.h"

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

// Pointer state a pressable widget keeps for its tint: hovered, and held
// while the left button is down on it.
class PointerState : public PointerHandler {
public:
    bool hovered() const { return hovered_; }
    bool held() const { return held_; }

    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent& e) override { held_ = e.button == 0; }
    void OnPointerUp(const PointerEvent&) override { held_ = false; }

protected:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace tw::ui
