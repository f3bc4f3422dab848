// A stored selection outside the story catalogue: set-up stops with one
// error, and the player can still leave through the pause screen.
#include "LevelFixture.h"

namespace leveltest {
namespace {

using BadSelection = LevelFixture;

TEST_F(BadSelection, SetUpStopsWithOneErrorAndThePauseScreenStillLeadsToTheMenu) {
    struct Case {
        int story, level;
    };
    for (Case c : {Case{9, 0}, Case{0, 30}, Case{-1, 0}}) {
        SCOPED_TRACE(std::to_string(c.story) + "/" + std::to_string(c.level));
        SetInt("LastStoryIndex", c.story);
        SetInt(std::to_string(c.story) + "LastLevelIndex", c.level);
        SetInt("LevelToPlay", 1);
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
