#pragma once
// The menu's pictures, drawn at start into the engine's picture registry:
// a scene per story (sky, sun and silhouettes in the story's palette), a
// view per level in its story's palette, a side view per weapon of its own
// (scenes/WeaponArt.h), and the small currency, star and lock icons.
#include "game/content/Content.h"
#include "platform/Engine.h"

namespace Scenes {

inline constexpr const char* kCashIcon = "icon_cash";
inline constexpr const char* kMedalIcon = "icon_medal";
inline constexpr const char* kStarIcon = "icon_star";
inline constexpr const char* kLockIcon = "icon_lock";
inline constexpr const char* kGrenadeIcon = "icon_grenade";
inline constexpr const char* kArmorIcon = "icon_armor";

// Every picture the catalogues name, once per engine (later calls find
// them drawn and return at once).
void DrawMenuPictures(tw::Engine& engine, const Content& content);

}  // namespace Scenes
