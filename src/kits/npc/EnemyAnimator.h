#pragma once
// Moves an enemy's limbs by what it is doing: legs swing while it walks,
// arms hold the rifle low until it is alerted and raise it to aim, a kick
// at each shot, a flinch when hit, limp when dead. The limbs are its hit
// boxes, so what the player sees is what a shot strikes.
#include <array>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tw::npc {

class NpcEnemy;

class EnemyAnimator final : public Behaviour<EnemyAnimator> {
public:
    void Start() override;
    void Update() override;

    // Degrees of the limbs about their joints (positive: swung back), as
    // posed this frame: left arm, right arm, left leg, right leg.
    const std::array<float, 4>& limbAngles() const { return angles_; }

private:
    void Pose(int limb, float degrees);

    Vec3 lastPosition_;
    float walkPhase_ = 0;
    float walkBlend_ = 0;
    float aimBlend_ = 0;
    float recoil_ = 0;
    float flinch_ = 0;
    int lastShots_ = 0;
    float lastHealth_ = -1;
    std::array<float, 4> angles_{};
};

}  // namespace tw::npc
