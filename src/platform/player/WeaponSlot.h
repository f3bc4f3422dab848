#pragma once
// One slot of the player kit's weapon list (kit order): its fixed data, as
// the scene builder hands it over, and its run-time ammunition.
#include <cstdint>
#include <string>

namespace tw {

// What a slot holds; the kit data file names these kinds.
enum class WeaponKind : std::int32_t { Rifle, Pistol, Sniper, Shotgun, Smg, Grenade };

inline constexpr int kGrenadeSlot = 10;

struct WeaponStats {
    std::string name;
    WeaponKind kind = WeaponKind::Rifle;
    float damage = 0.0f;       // per hit; per blast for the grenade
    float fireRate = 0.0f;     // shots (or throws) per second
    int magazine = 0;          // rounds per magazine
    float reloadTime = 0.0f;   // seconds
    float range = 0.0f;        // metres; throw distance for the grenade
    float scopeZoom = 1.0f;    // 1 = iron sights; sniper rifles zoom further
    float fuseTime = 0.0f;     // grenade only: seconds from throw to blast
    float blastRadius = 0.0f;  // grenade only: metres

    bool isGrenade() const { return kind == WeaponKind::Grenade; }
    bool isSniper() const { return kind == WeaponKind::Sniper; }
};

struct WeaponSlot {
    WeaponStats stats;
    bool owned = false;
    int ammo = 0;          // reserve; for the grenade, the grenades carried
    int bulletsLeft = 0;   // in the magazine; starts full
};

}  // namespace tw
