/*
 * Gives the stored-settings keys their spelling as compile-time string views, and builds compound
 * keys that join a story, level, quest or weapon number to one of them. The builders return owned
 * strings. Values are found again by these exact characters, so changing a spelling leaves
 * whatever was saved under the old one unread.
 */
#pragma once
// The names of the stored-settings keys, and the rule that builds compound
// keys: parts joined with no separator, numbers in decimal, sniper mode
// prefixed with "SM".
#include <string>
#include <string_view>

#include "platform/Graphics.h"

namespace StaticKey {

// Progress and selection
inline constexpr std::string_view LastStoryIndex = "LastStoryIndex";
// Also the tail of the per-story key from Keys::LastLevelIndex, so a change here alters those keys
// too.
inline constexpr std::string_view LastLevelIndex = "LastLevelIndex";
inline constexpr std::string_view LevelToPlay = "LevelToPlay";
inline constexpr std::string_view SniperMode = "SniperMode";
inline constexpr std::string_view StoryLevelCompleted = "StoryLevelCompleted";
// Takes a number on both sides in Keys::StoryLevelStars, the story before and the level after.
inline constexpr std::string_view StoryLevelStars = "StoryLevelStars";
// Balances and consumables
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view Medal = "Medal";
// GameEconomy::AddStar keeps additions to this balance from passing kStarCeiling.
inline constexpr std::string_view Star = "Star";
inline constexpr std::string_view Grenade = "Grenade";
inline constexpr std::string_view Armor = "Armor";
inline constexpr std::string_view DailyRewardGrenade = "DailyRewardGrenade";
// Statistics
inline constexpr std::string_view TotalEnemyKillShot = "TotalEnemyKillShot";
inline constexpr std::string_view TotalEnemyKillHeadShot = "TotalEnemyKillHeadShot";
// Holds a float mean rather than a count; GameScore averages new figures into it.
inline constexpr std::string_view ShotAccuracy = "ShotAccuracy";
// A float that GameScore only ever raises, through StoredCounters::KeepLargest.
inline constexpr std::string_view LongestShot = "LongestShot";
inline constexpr std::string_view GamePlayTime = "GamePlayTime";
inline constexpr std::string_view TotalMedals = "TotalMedals";
inline constexpr std::string_view LevelKillShot = "LevelKillShot";
inline constexpr std::string_view LevelHeadShot = "LevelHeadShot";
// Quests
inline constexpr std::string_view QuestCompleted = "QuestCompleted";
inline constexpr std::string_view RewardClaimed = "RewardClaimed";
// Weapons
inline constexpr std::string_view ItemBuyStatus = "ItemBuyStatus";
inline constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
inline constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
inline constexpr std::string_view RFPSPrimaryWeapon = "RFPSPrimaryWeapon";
// Seeded with -1 on the first run, where RFPSPrimaryWeapon is seeded with 2.
inline constexpr std::string_view RFPSSecondaryWeapon = "RFPSSecondaryWeapon";
inline constexpr std::string_view LastWeaponSelectInInventory = "LastWeaponSelectInInventory";
// Settings
inline constexpr std::string_view SoundOnOff = "SoundOnOff";
inline constexpr std::string_view MusicOnOff = "MusicOnOff";
// Taken from the platform's constant instead of being spelled again, so the two sides cannot drift
// apart.
inline constexpr std::string_view GraphicHighLow = tw::kGraphicHighLowKey;  // the renderer reads it
inline constexpr std::string_view AutoFireOnOff = "AutoFireOnOff";
inline constexpr std::string_view AIMSensitivity = "AIMSensitivity";
inline constexpr std::string_view GlobalSoundsVolume = "GlobalSoundsVolume";
inline constexpr std::string_view GlobalUISoundsVolume = "GlobalUISoundsVolume";
inline constexpr std::string_view GlobalMusicVolume = "GlobalMusicVolume";
// A separate key from AutoFireOnOff: a value stored under one is not seen under the other.
inline constexpr std::string_view AutoFire = "AutoFire";
inline constexpr std::string_view MiniMapSize = "MiniMapSize";
// App flow
inline constexpr std::string_view GameFirstRun = "GameFirstRun";
// Not the key that guards the seeding of the stored settings; that one is GameFirstRun.
inline constexpr std::string_view FirstRun = "FirstRun";
// Training::TrainingCompleted stores 1 here.
inline constexpr std::string_view RunTraining = "RunTraining";
inline constexpr std::string_view FirstRunComplete = "FirstRunComplete";
inline constexpr std::string_view RunOnlyOnce = "RunOnlyOnce";
inline constexpr std::string_view ShowAdsOneTime = "ShowAdsOneTime";

// The sniper-mode prefix of compound keys.
inline constexpr std::string_view SniperPrefix = "SM";

}  // namespace StaticKey

// Compound keys. `sniper` selects the "SM" form where one exists.
namespace Keys {

// The result owns its characters, so it stays valid after a temporary passed as b, such as one
// from std::to_string, is gone.
inline std::string Join(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}
// Empty outside sniper mode, which lets one expression build both forms of a key.
inline std::string Mode(bool sniper) { return sniper ? std::string(StaticKey::SniperPrefix) : std::string(); }

// story · LastLevelIndex, e.g. "3LastLevelIndex" / "SM3LastLevelIndex"
inline std::string LastLevelIndex(int story, bool sniper = false) {
    return Mode(sniper) + std::to_string(story) + std::string(StaticKey::LastLevelIndex);
}
// story · StoryLevelCompleted, e.g. "0StoryLevelCompleted"
inline std::string StoryLevelCompleted(int story, bool sniper = false) {
    return Mode(sniper) + std::to_string(story) + std::string(StaticKey::StoryLevelCompleted);
}
// story · StoryLevelStars · level, e.g. "SM12StoryLevelStars3"
inline std::string StoryLevelStars(int story, int level, bool sniper = false) {
    // The name between the numbers keeps them apart: story 1, level 23 gives "1StoryLevelStars23",
    // while story 12, level 3 gives "12StoryLevelStars3".
    return Mode(sniper) + std::to_string(story) + std::string(StaticKey::StoryLevelStars) + std::to_string(level);
}
// The number follows the name here, unlike in the story keys, and there is no sniper form: quest 7
// gives "QuestCompleted7".
inline std::string QuestCompleted(int quest) { return Join(StaticKey::QuestCompleted, std::to_string(quest)); }
inline std::string RewardClaimed(int quest) { return Join(StaticKey::RewardClaimed, std::to_string(quest)); }
// Weapon 0 gives "ItemBuyStatus0", which the first run sets to 1.
inline std::string ItemBuyStatus(int weapon) { return Join(StaticKey::ItemBuyStatus, std::to_string(weapon)); }

}  // namespace Keys
