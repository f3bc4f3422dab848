#pragma once
// Everything the content files hold, validated and in catalogue order.
#include <string>
#include <vector>

#include "game/content/DailyRewardDay.h"
#include "game/content/LevelLayout.h"
#include "game/content/InventoryInformation.h"
#include "game/content/KitWeapon.h"
#include "game/content/QuestsInformation.h"
#include "game/content/StoryInformation.h"

struct Content {
    std::vector<Story::StoryInformation> stories;
    std::vector<InventoryGame::InventoryInformation> weapons;
    std::vector<Quests::QuestsInformation> quests;
    std::vector<std::string> tips;
    std::vector<KitWeapon> kitWeapons;
    std::vector<DailyRewardDay> dailyRewards;
    // Parallel to `stories`: where everything stands in each level.
    std::vector<StoryLayout> layouts;
};
