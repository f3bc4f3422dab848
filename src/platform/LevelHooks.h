#pragma once
// What a rewarded video grants inside a level reaches through these: the
// player kit's character ("FPS Player") and weapon manager ("FPS Weapons"),
// and the level controller. Each is implemented by a component of that
// object, so it is found with GetComponent<...>().
#include "platform/ui/Text.h"

namespace tw::level {

// The player kit's character.
class PlayerVitals {
public:
    virtual ~PlayerVitals() = default;
    // Capped at the player's maximum; a player below 1 hit point is not
    // healed.
    virtual void HealPlayer(float amount, bool isHungerThirst) = 0;
    virtual float hitPoints() const = 0;
    // Set as given; the maximum is not consulted.
    virtual void SetHitPoints(float hitPoints) = 0;
};

// The player kit's weapon manager.
class PlayerWeapons {
public:
    virtual ~PlayerWeapons() = default;
    // More ammunition for the weapon currently held.
    virtual void AddAmmoToCurrentWeapon(int amount) = 0;
    // By position in the kit's weapon order (10 is the grenade);
    // std::out_of_range outside it.
    virtual void AddAmmoToWeapon(int orderIndex, int amount) = 0;
};

// The level controller's own fields, written in place by the reward
// dispatch. Pointers into the controller, valid while it lives.
struct RewardFields {
    float* levelTime = nullptr;
    bool* checkForTimeFail = nullptr;
    int* totalBouns = nullptr;
    ui::Text* totalBounsText = nullptr;
};

// The level controller, as the reward dispatch sees it.
class RewardedLevel {
public:
    virtual ~RewardedLevel() = default;
    virtual RewardFields RewardFieldsForAds() = 0;
    // Closes the save-level offer and resumes play.
    virtual void RewardedVideoTaskComplete() = 0;
    // Claims the doubled bonus: true once per level, after the bonus was
    // paid, and the double-reward offer closes; false on every later call.
    virtual bool ClaimDoubleReward() { return true; }
};

}  // namespace tw::level
