#pragma once
// The training target answering its hits: the figure flashes and rocks
// back, and the bar over its head shows the Training controller's
// `enemyHitDamege`, draining from the right.
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Visual.h"

class Training;

class TargetReaction final : public tw::Behaviour<TargetReaction> {
public:
    void Start() override;
    void Update() override;

    tw::Ref<Training> training;
    tw::Ref<tw::GameObject> figure;   // pivots at the feet; rocks back on a hit
    tw::Ref<tw::GameObject> barFill;  // the world bar's fill, full width at scale 1
    float barWidth = 1.0f;            // metres of the fill at full health
    float flashSeconds = 0.15f;
    float knockDegrees = 14.0f;
    float knockSeconds = 0.45f;
    tw::Vec3 flashColor{1.0f, 0.95f, 0.55f};

    // Seconds since the last hit (large when none yet).
    float sinceHit() const { return sinceHit_; }

private:
    struct Part {
        tw::Ref<tw::MeshVisual> visual;
        tw::Vec3 color;
    };
    void ShowHealth(float health);
    std::vector<Part> parts_;
    float lastHealth_ = 1.0f;
    float sinceHit_ = 1e6f;
};
