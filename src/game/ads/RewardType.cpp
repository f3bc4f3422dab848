/*
 * Turns reward kinds into their names and back through one shared table, so the two directions
 * cannot disagree.
 */
#include <array>
#include <utility>

#include "game/ads/AdsManager.h"

namespace {
using RT = AdsManager::RewardType;
// A new kind needs a row here and a larger size; a size larger than the rows would add empty names
// that parse as Health_Pack.
constexpr std::array<std::pair<RT, std::string_view>, 8> kNames{{
    {RT::Health_Pack, "Health_Pack"},
    {RT::Ammo_Pack, "Ammo_Pack"},
    {RT::Grenade_Pack, "Grenade_Pack"},
    {RT::Cash, "Cash"},
    {RT::Medal, "Medal"},
    {RT::Cash_Medal, "Cash_Medal"},
    {RT::Save_Level_Fail, "Save_Level_Fail"},
    {RT::DoubleReward, "DoubleReward"},
}};
}  // namespace

std::string_view ToString(AdsManager::RewardType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return "unknown reward type";
}

bool ParseEnumName(std::string_view name, AdsManager::RewardType& type) {
    for (const auto& [value, text] : kNames) {
        // The match is exact, case included; on failure type keeps its old value.
        if (text == name) {
            type = value;
            return true;
        }
    }
    return false;
}
