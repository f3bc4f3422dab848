#pragma once
// Object and scene names that more than one layer uses: the builders that
// name the objects and the code that looks them up both take them from
// here, so a rename cannot leave a lookup behind.
namespace tw::names {

// Level scenes
inline constexpr const char* kGameController = "GameController";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kAllLevels = "AllLevels";
inline constexpr const char* kLevelEnemy = "LevelEnemy";
inline constexpr const char* kLevelEnemySniper = "LevelEnemySniper";
inline constexpr const char* kPlayerPosition = "PlayerPosition";
inline constexpr const char* kPlayerPositionSniper = "PlayerPositionSniper";
// A level's solid boxes and, among them, the ground (the mini-map draws them).
inline constexpr const char* kGeometry = "Geometry";
inline constexpr const char* kGround = "Ground";

// The menu scene: its controller (the weapon pop-ups find it by name) and
// the empty strip on the main screen where the promotion icons go.
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kMoreGames = "MoreGames";

// The full-screen ad the ads package draws over everything, and the
// controls a player (or the bot) presses on it.
inline constexpr const char* kAdOverlay = "AdOverlay";
inline constexpr const char* kAdClose = "AdClose";
inline constexpr const char* kAdGiveUp = "AdGiveUp";
inline constexpr const char* kAdKeepWatching = "AdKeepWatching";
inline constexpr const char* kAdHouse = "AdHouse";
inline constexpr const char* kAdBanner = "AdBanner";

// Scenes the game's own code loads by name.
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kTrainingScene = "Training";
inline constexpr const char* kLoadingScene = "Loading";

}  // namespace tw::names
