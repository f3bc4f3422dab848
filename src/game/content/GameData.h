#pragma once
// The story catalogue: every story with its levels. Registers once and
// lives for the whole run; a copy in a later scene removes itself.
#include <vector>

#include "game/content/StoryInformation.h"
#include "platform/Singleton.h"

class GameData final : public tw::Behaviour<GameData> {
public:
    static GameData* instance() { return tw::PersistentSingleton<GameData>::instance(); }

    void Awake() override { tw::PersistentSingleton<GameData>::Register(*this); }

    // Throws std::out_of_range outside the catalogue.
    const Story::StoryInformation& getSelectedStoryInformation(int _storyNo) const {
        return allStoryInformation.at(static_cast<std::size_t>(_storyNo));
    }

    std::vector<Story::StoryInformation> allStoryInformation;
};
