/*
 * Runs a story's cut-scene from stored progress to the loading of the level scene. Awake picks the
 * level and fills in texts, geometry and camera path; Start then begins the tips and the timed
 * routine that raises the overlay and hands over to SceneLoader. The level shown comes from this
 * scene's own storyIndex, whereas the scene loaded follows the stored story index.
 */
#include "game/flow/CutShotStory.h"

#include "game/content/GameData.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/TipsOnLoading.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace {

const std::vector<Story::StoryInformation>& Stories() {
    GameData* data = GameData::instance();
    if (!data) throw tw::MissingObject("no story catalogue");
    return data->allStoryInformation;
}

}  // namespace

int CutShotStory::ShownLevel() const {
    const auto& story = Stories().at(static_cast<std::size_t>(storyIndex));
    const int level = tw::PlayerPrefs::GetInt(Keys::LastLevelIndex(storyIndex), 0);
    const int count = static_cast<int>(story.allLevelInformation.size());
    // A stored index outside the story's levels falls back to the first level: with 5 levels, 0 to
    // 4 are kept, while 5 or -1 gives 0.
    return level >= 0 && level < count ? level : 0;
}

void CutShotStory::Awake() {
    const auto& story = Stories().at(static_cast<std::size_t>(storyIndex));
    const int level = ShownLevel();
    // For a story without levels ShownLevel still returns 0, and at() then throws instead of
    // reading past the end.
    const Level::LevelInformation& record = story.allLevelInformation.at(static_cast<std::size_t>(level));
    if (storyNameText) storyNameText->text = story.storyName;
    if (levelTitleText) levelTitleText->text = "Level " + std::to_string(level + 1) + ": " + record.levelTitle;
    if (levelDescriptionText) levelDescriptionText->text = record.levelDescription;
    if (!levels) return;
    // Switches the other levels off as well as the chosen one on, so it does not matter which were
    // active in the scene.
    for (int i = 0; i < levels->childCount(); ++i) levels->GetChild(i).SetActive(i == level);
    // A level without a child object gets no camera move, but its texts are already in place.
    if (level >= levels->childCount() || !flyover) return;
    tw::GameObject& shown = levels->GetChild(level);
    flyover->Play(shown.Child("CameraStart").transform().position(), shown.Child("CameraEnd").transform().position(),
                  shown.Child("CameraFocus").transform().position());
}

void CutShotStory::Start() {
    InvokeRepeating([this] { UpdateGameTips(); }, 0.0f, 1.0f);
    // The flyover advances on game time, so a scale of 0 carried over from an earlier scene would
    // leave the camera standing still.
    engine().SetTimeScale(1);
    Loading_Screen->SetActive(false);
    StartRoutine(AutoStart_Start());
}

void CutShotStory::UpdateGameTips() { Tips->text = TipsOnLoading::Current().GetRandomTips(); }

std::string CutShotStory::LevelSceneName() const {
    const auto& stories = Stories();
    const int stored = tw::PlayerPrefs::GetInt(StaticKey::LastStoryIndex, 0);
    // Tested by hand so that a bad stored index reaches the fallback below instead of making at()
    // throw.
    if (stored >= 0 && stored < static_cast<int>(stories.size())) {
        return stories.at(static_cast<std::size_t>(stored)).storySceneName;
    }
    // A cut-scene that went nowhere would strand the player on it.
    tw::Log::Error("CutShotStory: stored LastStoryIndex " + std::to_string(stored) +
                   " is not a story; loading this cut-scene's own story");
    return stories.at(static_cast<std::size_t>(storyIndex)).storySceneName;
}

tw::Routine CutShotStory::AutoStart_Start() {
    co_await tw::Wait(kPlaySeconds);
    // The overlay goes up before loading starts, so the progress image and text are visible from
    // the beginning.
    Loading_Screen->SetActive(true);
    LoadAsynchronously(LevelSceneName());
}

void CutShotStory::LoadAsynchronously(const std::string& sceneName) {
    StartRoutine(SceneLoader::LoadAsynchronously(sceneName, LoadingTop, loadingScreenProgress));
}
