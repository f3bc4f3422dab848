#pragma once
// Moves an enemy's limbs by what it is doing: legs swing while it walks,
// arms hold the rifle low until it is alerted and raise it to aim, a kick
// at each shot, a flinch when hit, limp when dead. The limbs are its hit
// boxes, so what the player sees is what a shot strikes.
#include <array>
#include <limits>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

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
    // The limb object, found by name once and kept while it is still this
    // enemy's child (a clone's copy points at the original's, so it is
    // looked up again).
    GameObject* LimbObject(int limb);
    NpcEnemy* Npc();

    Vec3 lastPosition_;
    float walkPhase_ = 0;
    float walkBlend_ = 0;
    float aimBlend_ = 0;
    float recoil_ = 0;
    float flinch_ = 0;
    int lastShots_ = 0;
    float lastHealth_ = -1;
    std::array<float, 4> angles_{};
    std::array<Ref<GameObject>, 4> limbs_{};
    // The last pose set on each limb: a limb already there is left alone,
    // so a standing or dead enemy does not mark its figure moved each frame.
    struct Posed {
        float degrees = std::numeric_limits<float>::quiet_NaN();
        Quat rotation;
        Vec3 position;
    };
    std::array<Posed, 4> posed_{};
    Ref<NpcEnemy> npc_;
};

}  // namespace tw::npc
