// The controls named on screen: a fresh install's first level shows them
// for its opening seconds, once; the pause screen lists them for the
// device in play.
#include "LevelFixture.h"

#include "engine/backend/InputState.h"
#include "game/level/KeyHints.h"

namespace leveltest {
namespace {

class KeyHintsTest : public LevelFixture {
protected:
    void Enter() {
        tw::backend::InputState::Of(engine());  // the input map's defaults, as a run has
        Select(0, 0);
        EnterLevel();
        Pacify();
    }
    KeyHints& Hints(std::string_view name) { return Only(name).Get<KeyHints>(); }
    std::vector<std::string> Keys(std::string_view name) {
        std::vector<std::string> out;
        for (const auto& k : Hints(name).keys) out.push_back(k->text);
        return out;
    }
};

TEST_F(KeyHintsTest, TheFirstLevelShowsTheControlsOnceForItsOpeningSeconds) {
    Enter();
    EXPECT_TRUE(Active("FirstLevelKeyHints"));
    EXPECT_EQ(Keys("FirstLevelKeyHints").front(), "W A S D");
    Seconds(15.1);
    EXPECT_FALSE(Active("FirstLevelKeyHints"));
    EXPECT_EQ(GetInt("TwControlsHintShown"), 1);
    Enter();
    EXPECT_FALSE(Active("FirstLevelKeyHints")) << "once per install";
}

TEST_F(KeyHintsTest, ThePauseScreenNamesTheDeviceInPlay) {
    Enter();
    ASSERT_TRUE(Press(Button("gameControllerUi", "PauseGame")));
    Frames(1);
    ASSERT_TRUE(Active("KeyHints"));
    EXPECT_EQ(Hints("KeyHints").title->text, "CONTROLS");
    const auto pad = KeyHints::Rows(tw::InputDevice::Gamepad);
    EXPECT_EQ(pad.front(), (std::pair<std::string, std::string>{"Move", "Left stick"}));
    const auto touch = KeyHints::Rows(tw::InputDevice::Touch);
    EXPECT_EQ(touch.front().first, "Look");
    EXPECT_LE(touch.size(), static_cast<std::size_t>(KeyHints::kRows));
    EXPECT_LE(KeyHints::Rows(tw::InputDevice::KeyboardMouse).size(), static_cast<std::size_t>(KeyHints::kRows));
}

}  // namespace
}  // namespace leveltest
