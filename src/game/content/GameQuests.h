#pragma once
// The quest catalogue of the menu scene and the quests' behaviour: rows,
// progress, claims and the pending count (game/menu/).
#include <string>

#include "game/content/MenuCatalogue.h"
#include "game/content/QuestsInformation.h"

class GameQuests : public MenuCatalogue<GameQuests, Quests::QuestsInformation> {
public:
    // Throws std::out_of_range outside the catalogue.
    const Quests::QuestsInformation& getSelectedLevelInformation(int _questsNo) const {
        return allQuestsInformation.at(static_cast<std::size_t>(_questsNo));
    }

    std::vector<Quests::QuestsInformation> allQuestsInformation;

    // --- the quests screen (game/menu/GameQuestsProgress.cpp) ---
    static void Bind(tw::Operations<GameQuests>& ops);
    // Builds the rows when the scene has a menu refresher to show them.
    void Start() override;

    void CreatGameQuests();
    // The progress text, "40.00 %"; marks the quest completed at 100 %.
    std::string UpdateQuestCompletedStatus(int questIndex, ::questType q);
    void QuestCompleted();  // a claim button press
    void RewardUser(int questIndex);
    std::string CalculatePendingReward();

protected:
    const List& Records() const override { return allQuestsInformation; }
};
