#pragma once
// One slot of the player kit's weapon list (kit order), as the kit data
// file describes it. Catalogue weapons point at these slots by position.
#include <array>
#include <string>
#include <string_view>

#include "game/content/Enums.h"

enum class KitWeaponKind : std::int32_t { Rifle, Pistol, Sniper, Shotgun, Smg, Grenade };

template <>
struct EnumNames<KitWeaponKind> {
    static constexpr std::array<std::string_view, 6> names{"rifle", "pistol", "sniper",
                                                           "shotgun", "smg", "grenade"};
};

inline std::string_view ToString(KitWeaponKind kind) { return EnumName(kind); }

// Fixed positions of the kit's list that the game relies on.
inline constexpr int GrenadeKitSlot = 10;
inline constexpr int StartingPrimaryKitSlot = 2;
inline constexpr int MinimumKitSlots = 11;

struct KitWeaponSpec {
    std::string name;
    KitWeaponKind kind = KitWeaponKind::Rifle;
    float damage = 0.0f;       // per hit; per blast for the grenade
    float fireRate = 0.0f;     // shots (or throws) per second
    int magazine = 0;          // rounds per magazine
    float reloadTime = 0.0f;   // seconds
    float range = 0.0f;        // metres; throw distance for the grenade
    float scopeZoom = 1.0f;    // 1 = iron sights; sniper rifles zoom further
    float fuseTime = 0.0f;     // grenade only: seconds from throw to blast
    float blastRadius = 0.0f;  // grenade only: metres

    bool isGrenade() const { return kind == KitWeaponKind::Grenade; }
    bool isSniper() const { return kind == KitWeaponKind::Sniper; }
};
