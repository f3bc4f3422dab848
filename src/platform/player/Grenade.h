#pragma once
// A thrown grenade: flies under gravity, rests on the ground and explodes
// when its fuse ends, hurting every damageable in its radius (less with
// distance).
#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

class Grenade final : public Behaviour<Grenade> {
public:
    float damage = 0.0f;
    float blastRadius = 0.0f;
    float fuseTime = 3.0f;

    void Start() override;
    void Update() override;

    // The blast itself, at `center`; also usable without a thrown object.
    static void Explode(const Vec3& center, float damage, float radius);
    // Damage at `distance` from the centre: full at 0, none at the radius.
    static float DamageAt(float damage, float radius, float distance);

private:
    double explodeAt_ = -1;
    bool exploded_ = false;
};

}  // namespace tw
