#pragma once
// One enemy: patrols or stands guard near its spawn point, is alerted by
// seeing the player, a shot landing close or a hit, then turns to the
// player and fires bursts; at 0 health it falls, stays, and its death is
// reported to the level once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Damage.h"
#include "platform/NpcKit.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/player/LevelEvents.h"

namespace tw::npc {

struct PlayerTarget;

class NpcEnemy final : public Behaviour<NpcEnemy>, public Enemy, public Damageable {
public:
    NpcEnemy() = default;
    explicit NpcEnemy(EnemyProfile profile);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Enemy
    const EnemyProfile& profile() const override { return profile_; }
    EnemyState state() const override { return state_; }
    float health() const override { return health_; }
    void SetTuning(const EnemyTuning& tuning) override { tuning_ = tuning; }
    const EnemyTuning& tuning() const override { return tuning_; }
    void NotifyShotNear(const Vec3& point) override;

    // Damageable
    using Damageable::ApplyDamage;
    void ApplyDamage(const DamageInfo& info) override;
    bool isDead() const override { return state_ == EnemyState::Dead; }

    // Turns to `point` and starts reacting, as a hit or a close shot does.
    void Alert(const Vec3& point);

    std::vector<std::string> HitBoxNames() const;
    // The hit box of that name (enabled or not); nullptr when absent.
    BoxCollider* HitBox(std::string_view name) const;
    // Where it sees and shoots from.
    Vec3 EyePosition() const;
    // The tip of the rifle it holds, where its shots are seen to leave.
    Vec3 MuzzlePosition() const;

    int index() const { return index_; }
    int shotsFired() const { return shotsFired_; }
    int shotsHit() const { return shotsHit_; }
    float exposedSeconds() const { return exposed_; }

private:
    bool CanSee(const PlayerTarget& target) const;
    // Every box collider of the figure (enabled or not), in hierarchy
    // order. Kept between calls while the figure's objects and components
    // are the same ones (by their never-reused ids), since the bot and the
    // script driver ask for the hit boxes many times a frame.
    const std::vector<BoxCollider*>& Boxes() const;
    std::uint64_t FigureShape() const;
    void Patrol(float dt);
    void PickWaypoint();
    void TurnTowards(const Vec3& point, float dt);
    bool Facing(const Vec3& point, float toleranceDegrees) const;
    void Engage(const PlayerTarget& target, bool visible, float dt);
    void FireShot(const PlayerTarget& target);
    void Die(const DamageInfo& info);
    void Fall(float dt);
    void ListenForShots();

    EnemyProfile profile_;
    EnemyTuning tuning_;
    EnemyState state_ = EnemyState::Idle;
    float health_ = 100.0f;
    int index_ = -1;

    Vec3 spawnPoint_;
    Vec3 waypoint_;
    float waitLeft_ = 0.0f;
    Vec3 lastKnown_;
    float reactionLeft_ = 0.0f;
    float exposed_ = 0.0f;   // seconds the player has stayed in view
    float lostFor_ = 0.0f;   // seconds since the player was last in view
    float cooldown_ = 0.0f;  // until the next burst
    int burstLeft_ = 0;
    float shotTimer_ = 0.0f;
    int shotsFired_ = 0;
    int shotsHit_ = 0;
    std::uint64_t shotsHeard_ = 0;  // the player kit's shot count last checked

    Quat standingRotation_;
    float fallProgress_ = 0.0f;
    LevelLink level_;  // where the death is reported, found at Start
    mutable std::vector<BoxCollider*> boxes_;
    mutable std::uint64_t boxesShape_ = 0;  // FigureShape() when boxes_ was filled; 0: never
};

}  // namespace tw::npc
