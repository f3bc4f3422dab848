/*
 * Turns an enemy's state, speed, shot count and health into limb angles each frame. Update
 * compares them with the values kept from the last frame, eases blends and fading kicks from the
 * differences, then hands one angle per limb to Pose. Start takes the first readings, so placing
 * or arming the enemy earlier does not look like a step or a shot.
 */
#include "kits/npc/EnemyAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kits/npc/NpcEnemy.h"
#include "platform/Engine.h"

namespace tw::npc {
namespace {

struct Limb {
    const char* name;
    Vec3 center;  // rest centre of the box, from the feet
    Vec3 joint;   // shoulder or hip
};

// Arms first, then legs, matching the template's layout.
constexpr Limb kLimbs[4] = {
    {"LeftArm", {-0.32f, 1.15f, 0.0f}, {-0.32f, 1.42f, 0.0f}},
    {"RightArm", {0.32f, 1.15f, 0.0f}, {0.32f, 1.42f, 0.0f}},
    {"LeftLeg", {-0.12f, 0.42f, 0.0f}, {-0.12f, 0.82f, 0.0f}},
    {"RightLeg", {0.12f, 0.42f, 0.0f}, {0.12f, 0.82f, 0.0f}},
};

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Stops exactly on the target: 0.9 towards 1 at rate 4 with dt 0.05 could move 0.2 but ends at 1.
// Update's test for a zero aim blend relies on this.
float Approach(float value, float target, float rate, float dt) {
    const float step = rate * dt;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void EnemyAnimator::Start() {
    lastPosition_ = transform().position();
    if (auto* npc = Npc()) {
        lastShots_ = npc->shotsFired();
        lastHealth_ = npc->health();
    }
}

void EnemyAnimator::Update() {
    auto* npc = Npc();
    const float dt = engine().deltaTime();
    // Speed is divided by dt, so a paused frame leaves before that and keeps the old position.
    if (!npc || dt <= 0) return;
    const Vec3 pos = transform().position();
    const float speed = Distance(pos, lastPosition_) / dt;
    lastPosition_ = pos;

    const EnemyState state = npc->state();
    const bool dead = state == EnemyState::Dead;
    const bool alert = state == EnemyState::Alerted || state == EnemyState::Engaging;
    walkBlend_ = Approach(walkBlend_, !dead && speed > 0.2f ? 1.0f : 0.0f, 4.0f, dt);
    aimBlend_ = Approach(aimBlend_, alert ? 1.0f : 0.0f, 3.0f, dt);
    walkPhase_ += dt * (2.0f + 2.2f * std::min(speed, 3.0f));
    if (npc->shotsFired() != lastShots_) {
        lastShots_ = npc->shotsFired();
        recoil_ = 1.0f;
    }
    // Health starts at -1, meaning no reading yet, so the first one never causes a flinch.
    if (lastHealth_ >= 0 && npc->health() < lastHealth_) flinch_ = 1.0f;
    lastHealth_ = npc->health();
    // A kick fades in 1/8 s, a flinch in 1/4 s.
    recoil_ = std::max(0.0f, recoil_ - dt * 8.0f);
    flinch_ = std::max(0.0f, flinch_ - dt * 4.0f);

    const float swing = std::sin(walkPhase_) * 28.0f * walkBlend_;
    // Low ready (rifle across the body) to the aim, arms forward.
    const float lowReady = -38.0f, aim = -84.0f;
    // The right arm goes from -38 to -84 degrees as the blend fills, the left from -32 to -74.
    float right = lowReady + (aim - lowReady) * aimBlend_ + recoil_ * 9.0f - flinch_ * 20.0f;
    float left = lowReady + 6.0f + (aim + 10.0f - lowReady - 6.0f) * aimBlend_ + recoil_ * 6.0f - flinch_ * 25.0f;
    // Arms swing only when fully lowered, each against the leg on its own side.
    if (!aimBlend_) {
        right += swing * 0.25f;
        left -= swing * 0.25f;
    }
    if (dead) right = left = -12.0f;
    Pose(0, left);
    Pose(1, right);
    Pose(2, dead ? 0.0f : swing);
    Pose(3, dead ? 0.0f : -swing);
}

void EnemyAnimator::Pose(int limb, float degrees) {
    const Limb& l = kLimbs[limb];
    angles_.at(static_cast<std::size_t>(limb)) = degrees;
    GameObject* part = LimbObject(limb);
    if (!part) return;
    Posed& last = posed_.at(static_cast<std::size_t>(limb));
    Transform& t = part->transform();
    // The transform is compared too, so a limb moved by other code is posed again. The initial NaN
    // equals nothing, which forces the first write.
    if (degrees == last.degrees && SameBits(t.localRotation.get(), last.rotation) &&
        SameBits(t.localPosition.get(), last.position)) {
        return;
    }
    const Quat r = Quat::AxisAngle({1, 0, 0}, degrees);
    // Turning the centre about the joint keeps the shoulder or hip in place; at 0 degrees this
    // gives the rest centre.
    const Vec3 p = l.joint + r.Rotate(l.center - l.joint);
    t.localRotation = r;
    t.localPosition = p;
    last = {degrees, r, p};
}

GameObject* EnemyAnimator::LimbObject(int limb) {
    Ref<GameObject>& cached = limbs_.at(static_cast<std::size_t>(limb));
    GameObject* part = cached.get();
    if (part && part->parent() == &gameObject() && !part->destroyed()) return part;
    part = gameObject().FindChild(kLimbs[limb].name);
    cached = part;
    return part;
}

NpcEnemy* EnemyAnimator::Npc() {
    NpcEnemy* npc = npc_.get();
    if (npc && &npc->gameObject() == &gameObject() && !npc->destroyed()) return npc;
    npc = gameObject().GetComponent<NpcEnemy>();
    npc_ = npc;
    return npc;
}

}  // namespace tw::npc
