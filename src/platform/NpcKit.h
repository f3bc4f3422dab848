#pragma once
// The NPC kit as the game sees it: enemy templates as data, the per-level
// tuning the spawner applies, the enemy as a component interface and the
// roster of spawned enemies. Deaths reach the level through LevelEvents'
// NPCDie (platform/player/LevelEvents.h): "Player" kills with the struck
// hit box and the shot's distance, blasts as "Explosion" with no kill
// source; damage without a kill source is never reported.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Damage.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace tw::npc {

// What distinguishes one kind of enemy from another.
struct EnemyProfile {
    std::string name;
    float health = 100.0f;
    float moveSpeed = 1.5f;        // m/s while patrolling
    float viewDistance = 60.0f;    // m
    float viewCone = 120.0f;       // full horizontal cone, degrees
    int burstSize = 3;             // shots per burst
    float fireInterval = 2.0f;     // s between bursts
    float baseDamage = 6.0f;       // per hit on the player
    float baseAccuracy = 0.6f;     // chance to hit at point-blank once settled, 0..1
    float reactionTime = 0.8f;     // s from spotting the player to opening fire
    float effectiveRange = 40.0f;  // m at which the chance to hit has halved
    float patrolRadius = 4.0f;     // m around the spawn point; 0 stands guard
    float turnSpeed = 180.0f;      // degrees per second
};

// The three stock kinds.
EnemyProfile RiflemanProfile();
EnemyProfile HeavyProfile();
EnemyProfile MarksmanProfile();
std::vector<EnemyProfile> StockTemplates();

// Per-level multipliers, so a campaign's difficulty curve is data.
struct EnemyTuning {
    float accuracy = 1.0f;
    float damage = 1.0f;
    float reactionTime = 1.0f;
};

enum class EnemyState { Idle, Patrolling, Alerted, Engaging, Dead };
// "idle", "patrolling", "alerted", "engaging", "dead".
std::string_view StateName(EnemyState state);

// The hit boxes every template carries, the head first.
inline constexpr const char* kHitBoxNames[] = {"NeckHead", "Spine",   "LeftArm",
                                               "RightArm", "LeftLeg", "RightLeg"};

// An enemy: found with GetComponent<Enemy>() on its root object. It also
// implements Damageable.
class Enemy {
public:
    virtual ~Enemy() = default;
    virtual const EnemyProfile& profile() const = 0;
    virtual EnemyState state() const = 0;
    virtual float health() const = 0;
    virtual void SetTuning(const EnemyTuning& tuning) = 0;
    virtual const EnemyTuning& tuning() const = 0;
    // A shot landed at `point`: an enemy close enough to hear it is alerted.
    // Enemies also hear the player kit's shots by themselves.
    virtual void NotifyShotNear(const Vec3& point) = 0;
};

// How far a landing shot alerts an enemy.
inline constexpr float kShotAlertRadius = 8.0f;

// An inactive enemy template under `parent`: the enemy component on the
// root, a named child with a HitBox-layer box for each of kHitBoxNames.
// Templates stay inactive; clones are activated by SpawnEnemy.
GameObject& BuildEnemyTemplate(const EnemyProfile& profile, GameObject* parent = nullptr);
// Clones `enemyTemplate` as a top-level object at the pose, applies the
// tuning and activates it.
GameObject& SpawnEnemy(const GameObject& enemyTemplate, const Vec3& position, const Quat& rotation,
                       const EnemyTuning& tuning = {});

// Tells every live enemy that a shot landed at `point`.
void NotifyShotNear(const Vec3& point);

// One spawned enemy, as the script driver lists it.
struct EnemyInfo {
    int index = 0;  // spawn order within the scene, stable while it lives
    std::string templateName;
    EnemyState state = EnemyState::Idle;
    float health = 0.0f;
    Vec3 position;
    std::vector<std::string> hitBoxes;
};
// Every spawned enemy still in the scene (dead ones included), by index.
std::vector<EnemyInfo> ListEnemies();
// The root object of enemy `index`; nullptr when there is none.
GameObject* EnemyObject(int index);
// World centre of that enemy's named hit box; empty when either is missing.
std::optional<Vec3> HitBoxPoint(int index, std::string_view hitBox);

}  // namespace tw::npc
