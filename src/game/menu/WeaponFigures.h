#pragma once
// The figures the inventory's detail panel compares: a weapon's damage,
// fire rate, range and magazine, each against the best of the shop, from
// the kit slot the weapon stands for.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/content/InventoryInformation.h"
#include "game/content/KitWeapon.h"

struct WeaponFigure {
    const char* row = "";  // the panel's row object
    float value = 0;
    float best = 0;    // the highest of the catalogue's weapons
    std::string text;  // as shown beside its bar
    // value / best, between 0 and 1; 0 when no weapon has any.
    float fraction() const;
};

// Rows "Damage", "FireRate", "Range" and "Magazine" of catalogue weapon
// `weapon`. std::out_of_range for a weapon or a kit slot outside the lists.
std::array<WeaponFigure, 4> WeaponFigures(const std::vector<InventoryGame::InventoryInformation>& catalogue,
                                          const std::vector<KitWeapon>& kit, std::size_t weapon);
