#pragma once
// Reads every content file through the assets and checks everything the
// game relies on, so bad content stops the start instead of a later step.
#include <set>
#include <string>
#include <vector>

#include "game/content/Content.h"
#include "game/content/ContentError.h"
#include "platform/Assets.h"

namespace ContentFiles {
inline constexpr const char* Kit = "kit/weapon_order.json";
inline constexpr const char* Stories = "content/stories.json";
inline constexpr const char* Weapons = "content/weapons.json";
inline constexpr const char* Quests = "content/quests.json";
inline constexpr const char* Tips = "content/tips.json";
inline constexpr const char* DailyRewards = "content/daily_rewards.json";
}  // namespace ContentFiles

// How story records name their scenes. Listed: each name must be one of
// the given scene names. OwnedByStories: each story's level scene and
// cut-scene are built for it from its record, so its two names must be
// non-empty, differ from every other story's, and take none of the given
// names (the game's own scenes).
enum class StoryScenes { Listed, OwnedByStories };

// Whether the load checks the campaign rules across the files
// (CheckCampaignRules, the slow part). A caller that leaves them out knows
// this very content already passed them.
enum class CampaignCheck { Run, Skip };

// Everything, validated; sceneNames as `rule` says. Throws ContentError
// ("file: json.path: problem"). Fields the game does not know are ignored,
// so content may carry notes.
Content LoadContent(const tw::Assets& assets, const std::set<std::string>& sceneNames,
                    StoryScenes rule = StoryScenes::Listed, CampaignCheck campaign = CampaignCheck::Run);

// The player kit's weapon list alone, validated the same way.
std::vector<KitWeapon> LoadKitWeapons(const tw::Assets& assets);

// How many completed levels the campaign counters can add up to: a story's
// counter stops one short of its level count, because completing its last
// level unlocks nothing.
int ReachableCompletedLevels(const std::vector<Story::StoryInformation>& stories);
