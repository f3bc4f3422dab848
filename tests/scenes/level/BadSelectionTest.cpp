// A stored selection outside the story catalogue: set-up stops with one
// error, and the player can still leave through the pause screen.
#include "LevelFixture.h"

namespace leveltest {
namespace {

using BadSelection = LevelFixture;

TEST_F(BadSelection, SetUpStopsWithOneErrorAndThePauseScreenStillLeadsToTheMenu) {
    struct Case {
        int story, level, levelToPlay;
    };
    // The last one fails before the level object is found.
    for (Case c : {Case{9, 0, 1}, Case{0, 30, 1}, Case{-1, 0, 1}, Case{0, 0, 99}, Case{0, 0, 0 - 5}}) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.level) + "/" + std::to_string(c.levelToPlay));
        SetInt("LastStoryIndex", c.story);
        SetInt(std::to_string(c.story) + "LastLevelIndex", c.level);
        SetInt("LevelToPlay", c.levelToPlay);
        tw::LogCapture log;
        EnterLevel();
        Frames(30);
        EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("GameController")) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(EnemyCount(), 0);  // the rest of set-up did not run

        ASSERT_TRUE(Press(Only("PauseGame")));
        ASSERT_TRUE(Active("gamePauseScreen"));
        const int loads = engine().sceneLoadCount();
        ASSERT_TRUE(Press(Button("gamePauseScreen", "GoToMenu")));
        FinishLoad(loads);
        EXPECT_EQ(engine().activeSceneName(), "Menu");
        EXPECT_FLOAT_EQ(engine().timeScale(), 1);
        EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace leveltest
