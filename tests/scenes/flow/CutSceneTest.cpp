// A story's cut-scene: its texts and camera move, no loading overlay for
// the first ten seconds, then the overlay and the story's level scene.
#include "FlowFixture.h"
#include "game/flow/CameraFlyover.h"
#include "game/flow/CutShotStory.h"
#include "platform/Camera.h"

namespace flowtest {
namespace {

class CutScene : public FlowFixture {
protected:
    // The base class starts at the splash, where the consent panel is, so the answer has to come
    // after it.
    void SetUp() override {
        FlowFixture::SetUp();
        Consent();
    }
    // Both indexes count from 0, but LevelToPlay counts from 1: Choose(1, 2) stores LastStoryIndex
    // 1, "1LastLevelIndex" 2 and LevelToPlay 3. Call it before entering the scene.
    void Choose(int story, int level) {
        SetInt("LastStoryIndex", story);
        SetInt(std::to_string(story) + "LastLevelIndex", level);
        SetInt("LevelToPlay", level + 1);
    }
};

TEST_F(CutScene, EveryStoryHasOneNamedByItsRecord) {
    for (const auto& story : Shipped().content.stories) {
        EXPECT_TRUE(engine().HasScene(story.cutShotStorySceneName)) << story.cutShotStorySceneName;
        EXPECT_TRUE(engine().HasScene(story.storySceneName)) << story.storySceneName;
    }
}

TEST_F(CutScene, ShowsTheChosenLevelWithItsTextsWhileTheCameraMoves) {
    Choose(1, 2);
    Enter(Story(1).cutShotStorySceneName);
    engine().Step();
    const auto& record = Story(1).allLevelInformation.at(2);
    EXPECT_EQ(Text("storyName"), Story(1).storyName);
    EXPECT_EQ(Text("levelTitle"), "Level 3: " + record.levelTitle);
    EXPECT_EQ(Text("levelDescription"), record.levelDescription);
    tw::GameObject& setting = Only("Setting");
    // Setting has one child per level, so a child's index is its level's index; the loop and the
    // GetChild(2) further down depend on that.
    ASSERT_EQ(setting.childCount(), static_cast<int>(Story(1).allLevelInformation.size()));
    for (int i = 0; i < setting.childCount(); ++i) EXPECT_EQ(setting.GetChild(i).activeSelf(), i == 2) << i;

    tw::GameObject& camera = Only("CutSceneCamera");
    ASSERT_NE(camera.GetComponent<tw::Camera>(), nullptr);
    const tw::Vec3 start = camera.transform().position();
    Seconds(5);
    const tw::Vec3 middle = camera.transform().position();
    EXPECT_GT(tw::Distance(start, middle), 5.0f);
    // Together with the 5 seconds before, this stops at 9.9, near the end of the camera's move but
    // before the ten seconds are up and loading begins.
    Seconds(4.9);
    const tw::Vec3 end = setting.GetChild(2).Child("CameraEnd").transform().position();
    EXPECT_LT(tw::Distance(camera.transform().position(), end), 0.5f);
}

TEST_F(CutScene, NoOverlayForTenSecondsThenTheBarAndTheStorysLevelScene) {
    Choose(0, 0);
    Enter(Story(0).cutShotStorySceneName);
    // Even a scene content that shows the overlay is overruled at start.
    Only("Loading_Screen").SetActive(true);
    // Runs to one frame short of ten seconds; the two steps after the loop carry it just past the
    // mark.
    for (int frame = 0; frame < 10 * kFps - 1; ++frame) {
        engine().Step();
        ASSERT_FALSE(Active("Loading_Screen")) << "frame " << frame;
    }
    engine().Step();
    engine().Step();
    ASSERT_EQ(engine().activeSceneName(), Story(0).cutShotStorySceneName);
    EXPECT_TRUE(Active("Loading_Screen"));
    std::vector<std::string> percents;
    // The cap of 120 frames ends the loop if loading never finishes, and the scene check after it
    // then fails. The text is read before each step because that step may replace the scene.
    while (engine().activeSceneName() == Story(0).cutShotStorySceneName && percents.size() < 120) {
        ASSERT_TRUE(Active("Loading_Screen"));
        percents.push_back(Text("loadingScreenProgress"));
        engine().Step();
    }
    EXPECT_EQ(engine().activeSceneName(), Story(0).storySceneName);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front().back(), '%');
}

TEST_F(CutScene, LoadsTheStoredStorysSceneOrItsOwnWhenTheStoredOneIsNoStory) {
    // Pairs of stored story and expected story. Story 0's cut-scene is entered each time, so 2
    // shows that a valid stored index wins over the scene's own, while 9 and -1 fall back to story
    // 0.
    for (auto [stored, want] : {std::pair{2, 2}, std::pair{9, 0}, std::pair{-1, 0}}) {
        SCOPED_TRACE(stored);
        SetInt("LastStoryIndex", stored);
        Enter(Story(0).cutShotStorySceneName);
        // Twelve seconds cover the ten of the cut-scene and leave two for loading.
        RunUntilLeaving(Story(0).cutShotStorySceneName, 12);
        EXPECT_EQ(engine().activeSceneName(), Story(want).storySceneName);
    }
}

}  // namespace
}  // namespace flowtest
