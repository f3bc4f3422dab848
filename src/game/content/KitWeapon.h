#pragma once
// The player kit's weapon list (kit order), as the kit data file describes
// it: the kit's own weapon figures, read and checked by the content loader.
// Catalogue weapons point at these slots by position.
#include <array>
#include <string_view>

#include "game/content/Enums.h"
#include "platform/player/WeaponSlot.h"

using KitWeapon = tw::WeaponStats;
using KitWeaponKind = tw::WeaponKind;

template <>
struct EnumNames<KitWeaponKind> {
    static constexpr std::array<std::string_view, 6> names{"rifle", "pistol", "sniper",
                                                           "shotgun", "smg", "grenade"};
};

inline std::string_view ToString(KitWeaponKind kind) { return EnumName(kind); }

// Fixed positions of the kit's list that the game relies on.
inline constexpr int GrenadeKitSlot = tw::kGrenadeSlot;
inline constexpr int StartingPrimaryKitSlot = 2;
inline constexpr int MinimumKitSlots = 11;
