/*
 * Fills the story list from the catalogue and turns presses into stored choices. A story press
 * stores the story and opens the level panel; a level press stores the level under that story and
 * hands over to the Menu, which reads both back and starts play. The choices travel through
 * PlayerPrefs, so the story has to be stored before a level is chosen.
 */
#include "game/menu/GameStoryAndLevel.h"

#include <stdexcept>

#include "game/content/GameData.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

using MenuSupport::Refresher;

GameStoryAndLevel* GameStoryAndLevel::instance() { return tw::SceneSingleton<GameStoryAndLevel>::instance(); }

void GameStoryAndLevel::Awake() { tw::SceneSingleton<GameStoryAndLevel>::Register(*this); }

void GameStoryAndLevel::Bind(tw::Operations<GameStoryAndLevel>& ops) {
    // Both click methods are overloaded, so each is bound through a lambda that picks the version:
    // with an argument it is parsed as the index, without one the pressed button supplies it.
    ops.Add("CreatGameStoryButton", &GameStoryAndLevel::CreatGameStoryButton)
        .Add("StoryButtonClicked",
             [](GameStoryAndLevel& self, const tw::OpArg& arg) {
                 if (arg) self.StoryButtonClicked(tw::detail::ParseArg<int>(arg));
                 else self.StoryButtonClicked();
             })
        .Add("LevelButtonClicked", [](GameStoryAndLevel& self, const tw::OpArg& arg) {
            if (arg) self.LevelButtonClicked(tw::detail::ParseArg<int>(arg));
            else self.LevelButtonClicked();
        });
}

// Each button is named by its story's index, which is what StoryButtonClicked reads back.
void GameStoryAndLevel::CreatGameStoryButton() {
    UpdateUI& ui = Refresher();
    GameData* data = GameData::instance();
    if (!data) throw tw::MissingObject("there is no story catalogue");
    tw::Engine& e = engine();
    const auto& stories = data->allStoryInformation;
    for (std::size_t i = 0; i < stories.size(); ++i) {
        const std::string name = std::to_string(i);
        tw::GameObject& button =
            MenuSupport::AddRow(e, *ui.storyRef, *ui.storyContent, name, "StoryBtn", gameObject(), "StoryButtonClicked")
                .button;
        button.Child("Text").Get<tw::ui::Text>().text = stories.at(i).storyName;
        button.Child("Storyimage").Get<tw::ui::Image>().sprite = stories.at(i).storyImage;
    }
    if (auto* list = ui.storyContent->GetComponent<tw::ui::LayoutGroup>()) list->Relayout();
    ui.GameStoryAndLevleScreenUI();
}

void GameStoryAndLevel::StoryButtonClicked() {
    MenuSupport::Click();
    const int index = MenuSupport::SelectedIndex();
    tw::PlayerPrefs::SetInt(StaticKey::LastStoryIndex, index);
    // The level panel is opened before the refresh, after the new story index is stored.
    Refresher().gotoLevel();
    Refresher().GameStoryAndLevleScreenUI();
}

void GameStoryAndLevel::StoryButtonClicked(int index) {
    MenuSupport::Click();
    // A control bound with a fixed index may name a story the catalogue no
    // longer has: nothing is stored then.
    GameData* data = GameData::instance();
    // The catalogue is tested for null before its size is read. With 3 stories, 0 to 2 pass; 3 and
    // -1 throw.
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->allStoryInformation.size()) {
        throw std::out_of_range("story " + std::to_string(index) + " is not in the catalogue");
    }
    tw::PlayerPrefs::SetInt(StaticKey::LastStoryIndex, index);
    Refresher().gotoLevel();
    Refresher().GameStoryAndLevleScreenUI();
}

namespace {
void PlayLevel(int index) {
    const int story = tw::PlayerPrefs::GetInt(StaticKey::LastStoryIndex, 0);
    // The key includes the story, so each story remembers its own last level. The index is not
    // checked here: GamePlayButtonClicked compares it with the story's level count before loading.
    tw::PlayerPrefs::SetInt(Keys::LastLevelIndex(story), index);
    MenuSupport::Controller().GamePlayButtonClicked();
}
}  // namespace

void GameStoryAndLevel::LevelButtonClicked() {
    MenuSupport::Click();
    PlayLevel(MenuSupport::SelectedIndex());
}

void GameStoryAndLevel::LevelButtonClicked(int index) {
    MenuSupport::Click();
    PlayLevel(index);
}
