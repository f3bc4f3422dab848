/*
 * Runs one enemy as a state machine stepped by Update. Each step senses first (new shot noise,
 * then sight of the player), brings the exposure time and last known point up to date, and only
 * then acts for the current state. Sight, noise and damage all enter through Alert, and from there
 * no path leads back to patrolling. Engage moves between bursts and searching, while Die is final
 * and leaves only Fall to run. Hit boxes are looked up through a cached list that is rebuilt when
 * the figure's objects or components change.
 */
#include "kits/npc/NpcEnemy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kits/npc/EnemyRoster.h"
#include "kits/npc/HitChance.h"
#include "kits/npc/KillReport.h"
#include "kits/npc/PlayerTarget.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/PlayerKit.h"
#include "platform/SoundEffects.h"

namespace tw::npc {
namespace {

constexpr float kEyeHeight = 1.65f;
constexpr float kShotSpacing = 0.12f;   // s between the shots of a burst
constexpr float kLoseSightAfter = 4.0f; // s out of view before searching again
constexpr float kFireCone = 12.0f;      // degrees off target still worth a burst
constexpr float kFallSeconds = 0.6f;
constexpr float kArrive = 0.25f;        // m from a waypoint counts as there
constexpr LayerMask kSightBlockers = MaskOf(Layer::Level);

// Degrees from +Z towards +X, ignoring height: {1, 0, 0} gives 90.
float YawOf(const Vec3& direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

// Signed smallest difference b - a, in -180..180.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign, so both ends need folding: from 170 to -170 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

NpcEnemy::NpcEnemy(EnemyProfile profile) : profile_(std::move(profile)), health_(profile_.health) {}

void NpcEnemy::Awake() {
    health_ = profile_.health;
    index_ = Enlist(*this);
}

void NpcEnemy::Start() {
    // The spawner places a clone after creating it, so the spawn point is
    // taken here rather than at creation.
    spawnPoint_ = transform().position();
    level_.Find();
    // Starting from the current count keeps shots fired before this enemy started from alerting
    // it.
    shotsHeard_ = LastShotNoise().count;
    waypoint_ = spawnPoint_;
    lastKnown_ = spawnPoint_;
    // A hit or close shot may have alerted it before Start, and that state must stay. With a
    // patrol radius of 0 it stands guard as Idle.
    if (state_ == EnemyState::Idle && profile_.patrolRadius > 0.0f) {
        state_ = EnemyState::Patrolling;
        waitLeft_ = engine().random().Range(0.0f, 2.0f);
    }
}

void NpcEnemy::Update() {
    const float dt = engine().deltaTime();
    if (dt <= 0.0f) return;
    if (state_ == EnemyState::Dead) {
        Fall(dt);
        return;
    }
    ListenForShots();
    const auto target = LocatePlayer();
    const bool visible = target && !target->body->isDead() && CanSee(*target);
    if (visible) {
        exposed_ += dt;
        lostFor_ = 0.0f;
        lastKnown_ = target->eye;
    } else {
        // Exposure drains twice as fast as it builds: 3 s in view are gone after 1.5 s hidden. A
        // short break in sight therefore costs only part of the settled aim.
        exposed_ = std::max(0.0f, exposed_ - 2.0f * dt);
        lostFor_ += dt;
    }

    switch (state_) {
        case EnemyState::Idle:
        case EnemyState::Patrolling:
            if (visible) {
                Alert(target->eye);
            } else if (state_ == EnemyState::Patrolling) {
                Patrol(dt);
            }
            break;
        case EnemyState::Alerted:
            TurnTowards(lastKnown_, dt);
            // The reaction time runs only while the player is in view; hiding pauses it without
            // resetting it.
            if (visible) {
                reactionLeft_ -= dt;
                if (reactionLeft_ <= 0.0f) {
                    state_ = EnemyState::Engaging;
                    // With no cooldown and no burst pending, the first burst waits only for the
                    // enemy to face the player.
                    cooldown_ = 0.0f;
                    burstLeft_ = 0;
                }
            }
            break;
        case EnemyState::Engaging:
            Engage(*target, visible, dt);
            break;
        case EnemyState::Dead:
            break;
    }
}

// The distance and angle tests come first, so the ray is cast only for a player who passes both.
bool NpcEnemy::CanSee(const PlayerTarget& target) const {
    const Vec3 eye = EyePosition();
    const Vec3 to = target.eye - eye;
    const float distance = to.Length();
    if (distance > profile_.viewDistance) return false;
    // Unaware enemies see only ahead; once alerted they keep track all round.
    const bool unaware = state_ == EnemyState::Idle || state_ == EnemyState::Patrolling;
    // Eyes at the same spot give no direction to measure. The view cone is the full angle, so 80
    // allows 40 degrees to either side.
    if (unaware && distance > 1e-3f) {
        const float off = std::fabs(DeltaAngle(YawOf(transform().forward()), YawOf(to)));
        if (off > profile_.viewCone * 0.5f) return false;
    }
    return Physics::LineOfSight(eye, target.eye, kSightBlockers);
}

void NpcEnemy::Alert(const Vec3& point) {
    if (state_ == EnemyState::Dead) return;
    lastKnown_ = point;
    // Further alerts only move the last known point. Restarting the reaction here would let steady
    // hits keep an enemy from ever firing back.
    if (state_ == EnemyState::Idle || state_ == EnemyState::Patrolling) {
        state_ = EnemyState::Alerted;
        reactionLeft_ = std::max(0.0f, profile_.reactionTime * tuning_.reactionTime);
    }
}

void NpcEnemy::NotifyShotNear(const Vec3& point) {
    if (state_ == EnemyState::Dead) return;
    const Vec3 chest = transform().position() + Vec3{0, 1.0f, 0};
    if (Distance(point, chest) > kShotAlertRadius) return;
    // They cannot tell where the shooter is from the impact alone, but they
    // know who is hunting them: face the player if there is one.
    const auto target = LocatePlayer();
    Alert(target ? target->eye : point);
}

void NpcEnemy::ListenForShots() {
    const ShotNoise& noise = LastShotNoise();
    // The count, not the impact point, tells a new shot from one already handled, since two shots
    // may land on the same spot.
    if (noise.count == shotsHeard_) return;
    shotsHeard_ = noise.count;
    NotifyShotNear(noise.impact);
}

// Alternates waiting and walking: the end of a wait picks a waypoint, and reaching it starts the
// next wait.
void NpcEnemy::Patrol(float dt) {
    if (waitLeft_ > 0.0f) {
        waitLeft_ -= dt;
        if (waitLeft_ <= 0.0f) PickWaypoint();
        return;
    }
    Vec3 pos = transform().position();
    Vec3 to = waypoint_ - pos;
    // Height is dropped so that distance and movement are level and the enemy keeps its own y.
    to.y = 0.0f;
    const float distance = to.Length();
    if (distance <= kArrive) {
        waitLeft_ = engine().random().Range(1.0f, 3.0f);
        return;
    }
    TurnTowards(waypoint_, dt);
    // The step is capped at the distance left, so it cannot overshoot. Here the distance is above
    // kArrive, so the division below never meets zero.
    const float step = std::min(distance, profile_.moveSpeed * dt);
    transform().SetPosition(pos + to / distance * step);
}

void NpcEnemy::PickWaypoint() {
    Random& random = engine().random();
    const float angle = random.Range(0.0f, 360.0f) * kDegToRad;
    // sqrt keeps the points uniform over the disc rather than bunched inward.
    const float radius = profile_.patrolRadius * std::sqrt(random.Value());
    waypoint_ = spawnPoint_ + Vec3{std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
}

void NpcEnemy::TurnTowards(const Vec3& point, float dt) {
    const Vec3 to = point - transform().position();
    // A point straight above or below has no yaw, so the enemy keeps its heading.
    if (to.x * to.x + to.z * to.z < 1e-6f) return;
    const float current = YawOf(transform().forward());
    const float delta = DeltaAngle(current, YawOf(to));
    // At 120 degrees per second and a dt of 0.02 it turns at most 2.4 degrees a frame.
    const float maxTurn = profile_.turnSpeed * dt;
    const float turn = std::clamp(delta, -maxTurn, maxTurn);
    transform().SetRotation(Quat::Euler(0.0f, current + turn));
}

bool NpcEnemy::Facing(const Vec3& point, float toleranceDegrees) const {
    const Vec3 to = point - transform().position();
    if (to.x * to.x + to.z * to.z < 1e-6f) return true;
    return std::fabs(DeltaAngle(YawOf(transform().forward()), YawOf(to))) <= toleranceDegrees;
}

// Losing sight drops the rest of a burst. A burst in progress returns before the cooldown is
// counted, so the pause runs from its last shot, and only while the player is visible.
void NpcEnemy::Engage(const PlayerTarget& target, bool visible, float dt) {
    TurnTowards(lastKnown_, dt);
    if (!visible) {
        burstLeft_ = 0;
        if (lostFor_ > kLoseSightAfter) {
            // Search where the player was last seen; react faster next time.
            state_ = EnemyState::Alerted;
            reactionLeft_ = 0.5f * profile_.reactionTime * tuning_.reactionTime;
        }
        return;
    }
    if (burstLeft_ > 0) {
        shotTimer_ -= dt;
        if (shotTimer_ <= 0.0f) {
            FireShot(target);
            --burstLeft_;
            // Adding the spacing carries the overshoot forward: a timer at -0.03 becomes 0.09,
            // which keeps the average rate. At most one shot leaves per frame.
            shotTimer_ += kShotSpacing;
        }
        return;
    }
    cooldown_ -= dt;
    // The cooldown may run below zero while the enemy is still turning; it then fires as soon as
    // it faces the player.
    if (cooldown_ <= 0.0f && Facing(target.eye, kFireCone)) {
        burstLeft_ = std::max(1, profile_.burstSize);
        shotTimer_ = 0.0f;
        cooldown_ = profile_.fireInterval * engine().random().Range(0.8f, 1.2f);
        // The first shot leaves at once, so a burst of 6 has five gaps of 0.12 s and lasts about
        // 0.6 s.
        FireShot(target);
        --burstLeft_;
        shotTimer_ = kShotSpacing;
    }
}

// Chance decides the hit, with no ray cast here; the effect is then drawn to match. With a tuned
// accuracy of 0.45 at exactly the effective range and aim fully settled, the chance is 0.225.
void NpcEnemy::FireShot(const PlayerTarget& target) {
    const Vec3 muzzle = EyePosition();
    const float distance = Distance(muzzle, target.eye);
    const float chance = HitChance(profile_.baseAccuracy * tuning_.accuracy, distance, profile_.effectiveRange, exposed_);
    ++shotsFired_;
    SoundEffects::Play(SoundEffects::ShotRifle, 0.9f, muzzle);
    const bool hits = engine().random().Value() < chance;
    // Misses fly past the player's head, close enough to be seen.
    const Vec3 side = Cross(target.eye - muzzle, Vec3{0, 1, 0}).Normalized();
    EffectEvent shot{EffectKind::Shot, MuzzlePosition(), hits ? target.eye - Vec3{0, 0.3f, 0} : target.eye + side * 0.6f};
    shot.hit = hits;
    PublishEffect(shot);
    if (!hits) return;
    ++shotsHit_;
    SoundEffects::Play(SoundEffects::HitFlesh, 0.6f);
    DamageInfo hit;
    hit.amount = profile_.baseDamage * tuning_.damage;
    hit.hitBoxName = "Body";
    hit.distance = distance;
    hit.attackerPosition = muzzle;
    target.body->ApplyDamage(hit);
}

void NpcEnemy::ApplyDamage(const DamageInfo& info) {
    // Hits on a dead enemy end here, so Die runs once.
    if (state_ == EnemyState::Dead) return;
    if (!(info.amount > 0.0f)) return;  // NaN and heals do nothing
    health_ -= info.amount;
    if (health_ <= 0.0f) {
        Die(info);
        return;
    }
    const auto target = LocatePlayer();
    Alert(target ? target->eye : info.attackerPosition);
}

void NpcEnemy::Die(const DamageInfo& info) {
    state_ = EnemyState::Dead;
    health_ = 0.0f;
    burstLeft_ = 0;
    // Fall turns from this saved pose, so it must be taken before the first falling frame.
    standingRotation_ = transform().rotation();
    fallProgress_ = 0.0f;
    // A copy: disabling may run game code.
    const std::vector<BoxCollider*> boxes = Boxes();
    for (BoxCollider* box : boxes) {
        if (box->layer == Layer::HitBox) box->SetEnabled(false);
    }
    // Reported after the enemy is dead, so a report can never repeat. An
    // enemy killed before its first frame looks its level up now.
    if (!level_.found()) level_.Find();
    if (info.killBy == kKillByExplosion) {
        // For an explosion the kind of kill stands in the hit body's place, with no distance.
        ReportKill(level_.get(), kKillByExplosion, 0.0f, "");
    } else if (info.killBy == kKillByPlayer) {
        ReportKill(level_.get(), info.hitBoxName, info.distance, kKillByPlayer);
    }
    // Damage without a kill source makes no report: the level does not count it.
}

void NpcEnemy::Fall(float dt) {
    if (fallProgress_ >= 1.0f) return;
    fallProgress_ = std::min(1.0f, fallProgress_ + dt / kFallSeconds);
    // Topples backwards about the feet and comes to rest on its back.
    const Vec3 axis = standingRotation_.Right();
    // Each frame is worked out from the standing pose and total progress, so rounding does not
    // build up: 0.3 s in, progress is 0.5 and the tilt 45 degrees.
    transform().SetRotation(Quat::AxisAngle(axis, -90.0f * fallProgress_) * standingRotation_);
}

Vec3 NpcEnemy::MuzzlePosition() const { return transform().TransformPoint({0.2f, 1.32f, 0.75f}); }

namespace {

// Folds ids in hierarchy order. The child count separates two siblings from a child with its own
// child, and a destroyed component is mixed in as its inverted id, so destroying one changes the
// result.
void FoldShape(const GameObject& o, std::uint64_t& h) {
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    mix(o.id());
    for (const auto& c : o.components()) mix(c->destroyed() ? ~c->id() : c->id());
    mix(o.children().size());
    for (const auto& child : o.children()) FoldShape(*child, h);
}

}  // namespace

std::uint64_t NpcEnemy::FigureShape() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    FoldShape(gameObject(), h);
    // 0 is kept for a list never filled, so a real hash of 0 becomes 1.
    return h == 0 ? 1 : h;
}

// The returned list is refilled in place when the shape changes, so a caller that may run game
// code while looping needs a copy, as Die takes. A collider's layer is not part of the shape,
// which is why callers test it each time.
const std::vector<BoxCollider*>& NpcEnemy::Boxes() const {
    const std::uint64_t shape = FigureShape();
    if (shape != boxesShape_) {
        boxes_.clear();
        gameObject().GetComponentsInChildren<BoxCollider>(boxes_, true);
        boxesShape_ = shape;
    }
    return boxes_;
}

std::vector<std::string> NpcEnemy::HitBoxNames() const {
    std::vector<std::string> names;
    for (BoxCollider* box : Boxes()) {
        if (box->layer == Layer::HitBox) names.push_back(box->gameObject().name());
    }
    return names;
}

// If names repeat, the first in the list wins.
BoxCollider* NpcEnemy::HitBox(std::string_view name) const {
    for (BoxCollider* box : Boxes()) {
        if (box->layer == Layer::HitBox && box->gameObject().name() == name) return box;
    }
    return nullptr;
}

Vec3 NpcEnemy::EyePosition() const { return transform().TransformPoint({0.0f, kEyeHeight, 0.0f}); }

}  // namespace tw::npc
