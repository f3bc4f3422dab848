#pragma once
// Frames per second in the window's bottom right corner, in every scene,
// while the settings' "Show frame rate" is on. Counted on real time over
// half a second, so game pauses and slow motion do not skew it.
#include <cstdint>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class FrameRateCounter final : public tw::Behaviour<FrameRateCounter> {
public:
    static constexpr float kWindowSeconds = 0.5f;

    tw::Ref<tw::GameObject> badge;  // shown while the setting is on
    tw::Ref<tw::ui::Text> label;

    void Awake() override;
    void Update() override;

    // Frames per second over the last whole window; 0 before the first.
    float framesPerSecond() const { return shown_; }

private:
    double windowStart_ = -1;
    int frames_ = 0;
    std::int64_t lastDrawn_ = -1;
    float shown_ = 0;
};
