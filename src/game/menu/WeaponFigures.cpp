/*
 * Looks up a weapon's kit slot through the catalogue, formats its four figures, then scans the
 * whole catalogue for the best value of each. WeaponFigure::fraction turns value and best into a
 * bar length.
 */
#include "game/menu/WeaponFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const KitWeapon& KitOf(const std::vector<KitWeapon>& kit, const InventoryGame::InventoryInformation& w) {
    // Checked before the cast, which would turn -1 into a huge index and lose the real number from
    // the message. Slots past the end are caught by at().
    if (w.RFPSWeaponOrderIndex < 0) throw std::out_of_range("kit slot " + std::to_string(w.RFPSWeaponOrderIndex));
    return kit.at(static_cast<std::size_t>(w.RFPSWeaponOrderIndex));
}

// Whole numbers without decimals, others with one: "8", "0.8".
std::string Number(float v) {
    char buf[32];
    // Within 0.05 of a whole number the decimal is dropped: 7.96 prints "8", while 0.8 stays
    // "0.8".
    const bool whole = std::fabs(v - std::round(v)) < 0.05f;
    std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace

float WeaponFigure::fraction() const {
    // Written as negated comparisons so that NaN also gives 0, along with a zero best that could
    // not be divided by. Otherwise 30 against 120 gives 0.25.
    if (!(best > 0) || !(value > 0)) return 0;
    return std::min(1.0f, value / best);
}

std::array<WeaponFigure, 4> WeaponFigures(const std::vector<InventoryGame::InventoryInformation>& catalogue,
                                          const std::vector<KitWeapon>& kit, std::size_t weapon) {
    const KitWeapon& k = KitOf(kit, catalogue.at(weapon));
    std::array<WeaponFigure, 4> figures{{
        {"Damage", k.damage, 0, Number(k.damage)},
        {"FireRate", k.fireRate, 0, Number(k.fireRate) + "/s"},
        {"Range", k.range, 0, Number(k.range) + " m"},
        {"Magazine", static_cast<float>(k.magazine), 0, std::to_string(k.magazine)},
    }};
    for (const InventoryGame::InventoryInformation& w : catalogue) {
        // Every catalogue weapon needs a valid kit slot, since a single bad one throws and no
        // figures are returned.
        const KitWeapon& o = KitOf(kit, w);
        // Must keep the order of the rows above, because the two arrays are matched by index.
        const float values[] = {o.damage, o.fireRate, o.range, static_cast<float>(o.magazine)};
        for (std::size_t i = 0; i < figures.size(); ++i) figures.at(i).best = std::max(figures.at(i).best, values[i]);
    }
    return figures;
}
