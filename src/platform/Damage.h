#pragma once
// How damage reaches whatever can take it. Components implement these
// interfaces alongside tw::Behaviour<T>, so they are found with
// GetComponent<Damageable>() on the struck object or one of its parents.
#include <string>

#include "platform/Math.h"

namespace tw {

// Kill sources and body names that mean something to the game.
inline constexpr const char* kKillByPlayer = "Player";
inline constexpr const char* kKillByExplosion = "Explosion";
inline constexpr const char* kHeadHitBox = "NeckHead";

struct DamageInfo {
    float amount = 0.0f;
    // The hit box (or body part) that took the hit; "Explosion" for blasts.
    std::string hitBoxName;
    // Straight-line distance from the attacker's position to the target.
    float distance = 0.0f;
    // "Player" for the player's weapon, "Explosion" for a blast, empty for
    // damage that reports no kill source.
    std::string killBy;
    Vec3 attackerPosition;
};

// A character with health: enemies of the NPC kit, the player's character.
class Damageable {
public:
    virtual ~Damageable() = default;
    virtual void ApplyDamage(const DamageInfo& info) = 0;
    // Convenience for callers that have no attacker position.
    void ApplyDamage(float amount, const std::string& hitBoxName, float distance,
                     const std::string& killBy) {
        ApplyDamage(DamageInfo{amount, hitBoxName, distance, killBy, {}});
    }
    virtual bool isDead() const = 0;
};

// A plain target that only counts hits (a training dummy): the player's
// weapon calls it once per hit when the struck object has no Damageable.
class ShotTarget {
public:
    virtual ~ShotTarget() = default;
    virtual void ApplyDamage(float damage) = 0;
};

}  // namespace tw
