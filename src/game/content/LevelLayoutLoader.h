#pragma once
// Reads and checks the layout file of one story: "content/levels/<scene>.json".
#include <string>

#include "game/content/LevelLayout.h"
#include "game/content/StoryInformation.h"
#include "platform/Assets.h"

std::string LevelLayoutFile(const Story::StoryInformation& story);

// Throws ContentError. Every level of the story needs its layout, every pose
// and spawn point inside the level's bounds, and as many sniper spawn
// points as campaign ones (the enemy total counts the campaign group in
// both modes, so a sniper level with fewer could never be completed).
StoryLayout LoadStoryLayout(const tw::Assets& assets, const Story::StoryInformation& story);
