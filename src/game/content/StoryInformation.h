#pragma once
// One story (chapter): its button, its two scenes and its levels in play order.
#include <string>
#include <vector>

#include "game/content/LevelInformation.h"
#include "platform/Sprite.h"

namespace Story {

struct StoryInformation {
    std::string storyNo;
    std::string storyName;
    std::string storySceneName;
    std::string cutShotStorySceneName;
    tw::Sprite storyImage;
    bool locked = false;
    std::string loackedInf;
    std::vector<Level::LevelInformation> allLevelInformation;
};

}  // namespace Story
