#pragma once
// The quest catalogue of the menu scene.
#include "game/content/MenuCatalogue.h"
#include "game/content/QuestsInformation.h"

class GameQuests : public MenuCatalogue<GameQuests, Quests::QuestsInformation> {
public:
    // Throws std::out_of_range outside the catalogue.
    const Quests::QuestsInformation& getSelectedLevelInformation(int _questsNo) const {
        return allQuestsInformation.at(static_cast<std::size_t>(_questsNo));
    }

    std::vector<Quests::QuestsInformation> allQuestsInformation;

protected:
    const List& Records() const override { return allQuestsInformation; }
};
