#pragma once
// One level of a story: its button texts, the ammunition handed out at
// level start, the time limit and the completion rewards.
#include <string>

#include "game/content/Enums.h"
#include "platform/Sprite.h"

namespace Level {

struct LevelInformation {
    std::string levelNo;
    std::string levelTitle;
    std::string levelDescription;
    tw::Sprite levelSprite;
    levelType questType = levelType::KillEnemy;
    int PrimaryWeaponAmo = 0;
    int SecondaryWeaponAmo = 0;
    int GrenadeAmo = 0;
    float timeToCompleteLevel = 0.0f;
    int levelCashReward = 0;
    int levelMedalReward = 0;
};

}  // namespace Level
