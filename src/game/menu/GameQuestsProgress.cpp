// The quests' behaviour of the quest catalogue: rows, progress, claims,
// rewards and the pending count.
#include <cstdio>

#include "game/content/GameData.h"
#include "game/content/GameQuests.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "game/state/StoredCounters.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

using tw::PlayerPrefs::GetInt;
using tw::PlayerPrefs::SetInt;

using MenuSupport::Refresher;

namespace {
// Two decimals and a percent sign: 33.333 becomes "33.33 %". The doubled sign in the format prints
// one.
std::string ProgressText(double p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f %%", p);
    return buf;
}
}  // namespace

void GameQuests::Bind(tw::Operations<GameQuests>& ops) {
    ops.Add("CreatGameQuests", &GameQuests::CreatGameQuests)
        .Add("QuestCompleted", &GameQuests::QuestCompleted)
        .Add("RewardUser", &GameQuests::RewardUser);
}

// The rows must exist before the screen refresh that follows. In a scene without an UpdateUI
// neither happens.
void GameQuests::Start() {
    if (!UpdateUI::instance()) return;
    CreatGameQuests();
    Refresher().GameQuestScreenUI();
}

// Rows are added in catalogue order and named by index; QuestCompleted relies on both, finding a
// row by name and using its position as the quest's index.
void GameQuests::CreatGameQuests() {
    UpdateUI& ui = Refresher();
    tw::Engine& e = engine();
    for (std::size_t i = 0; i < allQuestsInformation.size(); ++i) {
        const Quests::QuestsInformation& q = allQuestsInformation.at(i);
        const std::string name = std::to_string(i);
        tw::GameObject& row =
            MenuSupport::AddRow(e, *ui.questRef, *ui.questContent, name, "BG/ClaimBtn", gameObject(), "QuestCompleted")
                .row;
        row.Child("BG/QuestDescription").Get<tw::ui::Text>().text = q.questsDescription;
        row.Child("MedalReward").Get<tw::ui::Text>().text = std::to_string(q.reward);
    }
    if (auto* list = ui.questContent->GetComponent<tw::ui::LayoutGroup>()) list->Relayout();
}

// Works out a quest's progress from the stored counters and returns it as text. It also has a
// lasting effect: at 100 percent it stores the completed flag, which QuestCompleted demands before
// paying and CalculatePendingReward counts.
std::string GameQuests::UpdateQuestCompletedStatus(int questIndex, ::questType q) {
    double x = 0;
    switch (q) {
        case questType::Kill: x = GetInt(StaticKey::TotalEnemyKillShot, 0); break;
        case questType::HeadShot: x = GetInt(StaticKey::TotalEnemyKillHeadShot, 0); break;
        case questType::Level:
            // Sums the completed-level counts of all stories: 4, 2 and 0 give 6. Without a
            // catalogue the sum stays 0.
            if (GameData* data = GameData::instance()) {
                for (std::size_t s = 0; s < data->allStoryInformation.size(); ++s) {
                    x += GetInt(Keys::StoryLevelCompleted(static_cast<int>(s)), 0);
                }
            }
            break;
        // Nothing counts for a time quest: it never completes.
        case questType::Time: return ProgressText(0);
        default: tw::Log::Warning("Sometinge went wrong . . !"); return ProgressText(0);
    }
    const int target = getSelectedLevelInformation(questIndex).target;
    // A target of 0 or less gives 0, which avoids the division and leaves the quest incomplete. 5
    // of 20 gives 25; 30 of 20 gives 150, as the figure is not capped.
    const double p = target > 0 ? x / target * 100.0 : 0.0;
    // The flag is only ever set here, not cleared, so a quest stays completed even if its counter
    // later falls.
    if (p >= 100) SetInt(Keys::QuestCompleted(questIndex), 1);
    return ProgressText(p);
}

// Handles a press on a claim button: finds the quest from the button's name, checks the stored
// flags, pays and records the claim.
void GameQuests::QuestCompleted() {
    tw::GameObject* pressed = tw::ui::EventSystem::current().currentSelectedGameObject().get();
    if (!pressed) throw tw::MissingObject("no claim button is selected");
    // The name is copied before the button is hidden, and serves both the row search and the error
    // text.
    const std::string n = pressed->name();
    // Only the pressed claim button hides: its row bears the same name.
    pressed->SetActive(false);
    MenuSupport::ShowInterstitial();
    tw::GameObject& content = *Refresher().questContent;
    // -1 marks "not found", since 0 is a valid row.
    int position = -1;
    for (int i = 0; i < content.childCount() && static_cast<std::size_t>(i) < allQuestsInformation.size(); ++i) {
        if (content.GetChild(i).name() == n) {
            position = i;
            break;
        }
    }
    if (position < 0) throw tw::MissingObject("no quest row is named \"" + n + "\"");
    // A reward is paid once, and only for a completed quest, whatever
    // pressed the claim.
    if (GetInt(Keys::RewardClaimed(position), 0) != 0 || GetInt(Keys::QuestCompleted(position), 0) == 0) {
        tw::Log::Warning("quest " + std::to_string(position) + " has no reward to claim");
        // The refresh brings the rows back in line with the stored flags, as the pressed button
        // was hidden before the check.
        Refresher().GameQuestScreenUI();
        return;
    }
    RewardUser(position);
    SetInt(Keys::RewardClaimed(position), 1);
    // RewardUser has refreshed the screen already, but before the claim was stored; this second
    // refresh is the one that sees it.
    Refresher().GameQuestScreenUI();
}

// Pays the quest's reward without looking at the completed or claimed flags; QuestCompleted checks
// them first.
void GameQuests::RewardUser(int questIndex) {
    const int r = getSelectedLevelInformation(questIndex).reward;
    // Through the saturating counter, as every balance change is: at the top
    // of 32 bits the totals stop, not wrap.
    StoredCounters::Add(StaticKey::TotalMedals, r);
    // The same amount goes to both counters: a reward of 5 raises TotalMedals and Medal by 5 each.
    StoredCounters::Add(StaticKey::Medal, r);
    Refresher().GameQuestScreenUI();
}

// Returns completed minus claimed as text, and shows the menu's claim object while the two differ.
// With 5 completed and 3 claimed it is shown and the text is "2"; with 3 and 3 it is hidden and
// the text is "0".
std::string GameQuests::CalculatePendingReward() {
    int completed = 0;
    int claimed = 0;
    for (std::size_t i = 0; i < allQuestsInformation.size(); ++i) {
        // Any non-zero flag counts as one, so the stored value itself cannot distort the count.
        completed += GetInt(Keys::QuestCompleted(static_cast<int>(i)), 0) != 0 ? 1 : 0;
        claimed += GetInt(Keys::RewardClaimed(static_cast<int>(i)), 0) != 0 ? 1 : 0;
    }
    // The count is still returned when there is no UpdateUI or no claim object.
    if (UpdateUI* ui = UpdateUI::instance(); ui && ui->menuClaimReward) {
        ui->menuClaimReward->SetActive(completed != claimed);
    }
    return std::to_string(completed - claimed);
}
