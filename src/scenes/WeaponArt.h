#pragma once
// The inventory's weapon pictures: a side view per weapon, drawn from
// shapes (stock, receiver, barrel, grip, magazine, sights, scope...) by
// the kind of its kit slot. Each kind has a few designs: the carbine, the
// assault and the battle rifle; two SMGs; the drum-fed shotgun; a compact
// and a heavy pistol; the bolt-action, anti-materiel, marksman and
// long-range sniper rifles; the frag grenade. A kind's weapons take its
// designs in turn, and once the designs run out the next round gets
// another finish, so no two weapons look alike.
#include <cstdint>
#include <vector>

#include "game/content/KitWeapon.h"

namespace Scenes {

// A picture's size in the layout (canvas units); its pixels are twice as
// many each way, so the detail panel can show it enlarged and still sharp.
inline constexpr int kWeaponPictureWidth = 240;
inline constexpr int kWeaponPictureHeight = 96;
inline constexpr int kWeaponPicturePixelsPerUnit = 2;

struct WeaponPicture {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<std::uint8_t> rgba;  // top row first
};

// `variant`: the weapon's rank among the catalogue's weapons of its kind.
WeaponPicture DrawWeapon(KitWeaponKind kind, int variant);

}  // namespace Scenes
