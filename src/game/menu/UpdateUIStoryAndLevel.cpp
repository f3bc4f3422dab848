// The level panel of the story-and-level screen, and its two panels.
#include "game/content/GameData.h"
#include "game/menu/GameStoryAndLevel.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using tw::PlayerPrefs::GetInt;

// Only swaps which panel is visible; the level rows are filled separately by
// GameStoryAndLevleScreenUI.
void UpdateUI::gotoStory() {
    StoryScreen->SetActive(true);
    LevelScreen->SetActive(false);
}

void UpdateUI::backtoStory() {
    StoryScreen->SetActive(false);
    LevelScreen->SetActive(true);
}

void UpdateUI::gotoLevel() {
    StoryScreen->SetActive(false);
    LevelScreen->SetActive(true);
}

// Rebuilds the level list of the stored story from scratch. The catalogue, the selection object
// and the story are fetched before any old row is removed, so a failure in one of those leaves the
// previous list standing.
void UpdateUI::GameStoryAndLevleScreenUI() {
    GameData* data = GameData::instance();
    if (!data) throw tw::MissingObject("there is no story catalogue");
    GameStoryAndLevel* selection = GameStoryAndLevel::instance();
    if (!selection) throw tw::MissingObject("the menu scene has no GameStoryAndLevel");
    const auto& stories = data->allStoryInformation;
    const int s = MenuSupport::InRangeOrFirst(GetInt(StaticKey::LastStoryIndex, 0), stories.size(), "stored story");
    // With an empty catalogue no index is valid, and at() throws std::out_of_range.
    const Story::StoryInformation& story = stories.at(static_cast<std::size_t>(s));

    // Old rows leave the list at once (their destruction waits for the end
    // of the frame), so the new rows are children 0, 1, ...
    tw::Engine& e = engine();
    tw::GameObject& content = *levelContent;
    // Detaching the row is what lowers childCount and lets this loop end; Destroy alone acts too
    // late for that.
    while (content.childCount() > 0) {
        tw::GameObject& old = content.GetChild(content.childCount() - 1);
        old.SetActive(false);
        old.SetParent(nullptr);
        e.Destroy(old);
    }

    // Progress and stars are kept separately for sniper and campaign mode, but the level chosen
    // last is stored per story only, so both modes mark the same one.
    const bool sniper = GetInt(StaticKey::SniperMode, 0) != 0;
    const int unlocked = GetInt(Keys::StoryLevelCompleted(s, sniper), 0);
    const std::size_t levels = story.allLevelInformation.size();
    const int chosen = GetInt(Keys::LastLevelIndex(s), 0);
    const int shownChoice = MenuSupport::InRangeOrFirst(chosen, levels, "stored level of story " + std::to_string(s));
    for (std::size_t i = 0; i < levels; ++i) {
        const Level::LevelInformation& level = story.allLevelInformation.at(i);
        const int index = static_cast<int>(i);
        const std::string name = std::to_string(i);
        // The row is named after the level's index, and its click is directed to
        // LevelButtonClicked on the selection object.
        tw::GameObject& button =
            MenuSupport::AddRow(e, *levelRef, content, name, "Level", selection->gameObject(), "LevelButtonClicked")
                .button;
        auto& press = button.Get<tw::ui::Button>();
        button.Child("LevelTitle").Get<tw::ui::Text>().text = level.levelTitle;
        button.Child("LevelDescription").Get<tw::ui::Text>().text = level.levelDescription;
        button.Child("BG").Get<tw::ui::Image>().sprite = level.levelSprite;
        // Optional parts of a row: the mark of the level chosen last, its number.
        if (tw::GameObject* mark = button.FindChild("Selected")) mark->SetActive(index == shownChoice);
        if (tw::GameObject* number = button.FindDescendant("Number")) {
            // Players count from 1, so level index 0 shows "1".
            if (auto* t = number->GetComponent<tw::ui::Text>()) t->text = std::to_string(i + 1);
        }
        tw::GameObject& lock = button.Child("LockIcon");
        tw::GameObject& stars = button.Child("Stars");
        // One level beyond the completed count is open. With a stored 2, indexes 0, 1 and 2 can be
        // pressed and 3 is locked; with nothing stored, only index 0 is open.
        if (index < unlocked + 1) {
            press.interactable = true;
            lock.SetActive(false);
            stars.SetActive(true);
            const int n = GetInt(Keys::StoryLevelStars(s, index, sniper), 0);
            // Bounded by the star images the row has, so a larger stored count does no harm. Stars
            // past `n` keep the template's colour, which works because the row is new and was
            // never tinted.
            for (int k = 0; k < n && k < stars.childCount(); ++k) {
                stars.GetChild(k).Get<tw::ui::Image>().color = starColor;
            }
        } else {
            press.interactable = false;
            lock.SetActive(true);
            stars.SetActive(false);
        }
    }
    // Laid out before the scroll position is reset, so that the reset applies to the new rows and
    // not to the removed ones.
    if (auto* list = content.GetComponent<tw::ui::LayoutGroup>()) list->Relayout();
    // A new story's rows start at the top.
    if (tw::GameObject* view = content.parent()) {
        if (auto* scroll = view->GetComponent<tw::ui::ScrollRect>()) scroll->ScrollTo({0, 0});
    }
    // The level panel's heading names the story and the mode.
    if (tw::GameObject* heading = LevelScreen->FindDescendant("StoryTitle")) {
        if (auto* t = heading->GetComponent<tw::ui::Text>()) {
            // The mode is spelled out because locks and stars in the list differ between the two
            // modes.
            t->text = story.storyName + (sniper ? "  -  Sniper mode" : "  -  Campaign");
        }
    }
}
