#pragma once
// A text's pulse: while enabled, its alpha breathes between `low` and 1
// on real time, so a claimable quest catches the eye even while play is
// frozen. Off in templates; switched on by whoever wants attention.
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Text.h"

class TextPulse final : public tw::Behaviour<TextPulse> {
public:
    float low = 0.45f;
    float period = 1.2f;  // seconds per breath

    void Update() override {
        auto* text = gameObject().GetComponent<tw::ui::Text>();
        if (!text || period <= 0) return;
        const double phase = engine().realtimeSinceStartup() / period * 2.0 * 3.14159265358979;
        text->color.a = low + (1.0f - low) * static_cast<float>(0.5 + 0.5 * std::cos(phase));
    }
};
