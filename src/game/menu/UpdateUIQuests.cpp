// The quests screen's balances and rows.
#include "game/content/GameQuests.h"
#include "game/menu/TextPulse.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using tw::PlayerPrefs::GetInt;

// Updates rows that already stand in the scene and creates none. Without a GameQuests it throws
// after the balances have been written.
void UpdateUI::GameQuestScreenUI() {
    questMedalText->text = std::to_string(GetInt(StaticKey::Medal, 0));
    questCashText->text = std::to_string(GetInt(StaticKey::Cash, 0));
    GameQuests* quests = GameQuests::instance();
    if (!quests) throw tw::MissingObject("the menu scene has no GameQuests");
    tw::GameObject& content = *questContent;
    const int count = static_cast<int>(quests->allQuestsInformation.size());
    // Stops at the shorter of the quest list and the row list, so a surplus on either side is
    // ignored.
    for (int i = 0; i < count && i < content.childCount(); ++i) {
        const std::string name = std::to_string(i);
        // The claim object is named after its index: the third row's is "BG/2".
        tw::GameObject& claim = content.GetChild(i).Child("BG/" + name);
        auto& label = claim.Child("ClaimBtnText").Get<tw::ui::Text>();
        if (GetInt(Keys::RewardClaimed(i), 0) != 0) {
            claim.SetActive(false);
        } else {
            label.text = quests->UpdateQuestCompletedStatus(i, quests->allQuestsInformation.at(static_cast<std::size_t>(i)).questType);
        }
        // Read after the status call above, so a completion stored during that call shows in this
        // same pass, and "Claim" replaces the progress label.
        if (GetInt(Keys::QuestCompleted(i), 0) != 0) {
            claim.Get<tw::ui::Button>().interactable = true;
            label.text = "Claim";
            if (auto* pulse = label.gameObject().GetComponent<TextPulse>()) pulse->SetEnabled(true);
            claim.Child("Claim").SetActive(true);
        }
    }
}
