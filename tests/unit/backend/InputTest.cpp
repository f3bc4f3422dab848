// The input map file and the engine's input state: what players and the
// script driver feed, read back as actions one frame at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"

using namespace tw;
using backend::InputCode;
using backend::InputMap;
using backend::InputState;

namespace {

InputCode Key(const char* name) { return *backend::ParseKeyName(name); }

TEST(InputMap, WrittenFormReadsBackToTheSameBindings) {
    InputMap defaults = InputMap::Defaults();
    InputMap read = InputMap::Defaults();
    read.Bind(InputAction::Reload, {});
    EXPECT_TRUE(read.Apply(defaults.Format()).empty());
    for (int a = 0; a < static_cast<int>(InputAction::Count); ++a) {
        auto action = static_cast<InputAction>(a);
        EXPECT_EQ(read.codes(action), defaults.codes(action)) << InputActionName(action);
    }
}

TEST(InputMap, LinesRebindTheirActionOnlyAndBadLinesAreNamed) {
    InputMap m = InputMap::Defaults();
    auto errors = m.Apply(
        "# mine\n"
        "RELOAD = T, pad y   # case does not matter\n"
        "jump = Nope\n"
        "teleport = X\n"
        "fire Mouse Left\n"
        "\n");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "line 3: unknown input \"Nope\"");
    EXPECT_EQ(errors[1], "line 4: unknown action \"teleport\"");
    EXPECT_EQ(errors[2], "line 5: expected \"action = input, input\"");
    InputCode t{}, y{};
    ASSERT_TRUE(InputMap::ParseCode("T", t));
    ASSERT_TRUE(InputMap::ParseCode("Pad Y", y));
    EXPECT_EQ(m.codes(InputAction::Reload), (std::vector<InputCode>{t, y}));
    EXPECT_TRUE(m.codes(InputAction::Jump).empty());  // rebound to nothing it knows
    EXPECT_EQ(m.codes(InputAction::Fire), InputMap::Defaults().codes(InputAction::Fire));
}

TEST(InputMap, AMissingFileIsWrittenWithTheDefaults) {
    auto dir = std::filesystem::temp_directory_path() / ("tw-input-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / InputMap::kFileName;
    std::filesystem::remove(file);
    InputMap::Load(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("reload = R, Pad X"), std::string::npos);
    std::filesystem::remove_all(dir);
}

class InputStateTest : public ::testing::Test {
protected:
    test::TestEngine t;
    InputState& input = InputState::Of(t.engine);
};

TEST_F(InputStateTest, APressFedBetweenFramesIsSeenByTheNextFrameOnly) {
    input.Feed(Key("r"), true);
    input.Feed(Key("r"), false);
    EXPECT_TRUE(input.Pressed(InputAction::Reload));  // before the frame, too
    bool seen = false;
    auto& probe = t.engine.CreateObject("Probe");
    struct Probe : Behaviour<Probe> {
        bool* seen = nullptr;
        void Update() override { *seen = Input::current().Pressed(InputAction::Reload); }
    };
    probe.AddComponent<Probe>().seen = &seen;
    t.Frames(1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(input.Held(InputAction::Reload));
    t.Frames(1);
    EXPECT_FALSE(seen);
}

TEST_F(InputStateTest, AnActionWithTwoKeysHasOneEdgeEachWay) {
    input.Feed(Key("w"), true);
    input.Feed(Key("up"), true);
    input.Feed(Key("w"), false);
    EXPECT_TRUE(input.Held(InputAction::MoveForward));
    EXPECT_FALSE(input.Released(InputAction::MoveForward));
    EXPECT_EQ(input.Move().y, 1.0f);
    t.Frames(1);
    input.Feed(Key("up"), false);
    EXPECT_TRUE(input.Released(InputAction::MoveForward));
    EXPECT_FALSE(input.Pressed(InputAction::MoveForward));
}

TEST_F(InputStateTest, MouseLooksOnlyWhileAskedFocusedAndAltIsUp) {
    input.MouseMotion(5, 0);
    EXPECT_EQ(input.MouseLook().x, 0.0f);  // nobody asked
    input.RequestMouseLook();
    t.Frames(1);
    EXPECT_TRUE(input.mouseLookActive());   // asked by the frame just done
    input.MouseMotion(5, 2);
    EXPECT_EQ(input.MouseLook().x, 5.0f);
    EXPECT_EQ(input.MouseLook().y, 2.0f);
    input.Feed(Key("left_alt"), true);
    EXPECT_FALSE(input.mouseLookActive());
    input.Feed(Key("left_alt"), false);
    input.SetFocused(false);
    EXPECT_FALSE(input.mouseLookActive());
    input.SetFocused(true);
    t.Frames(1);  // this frame did not ask
    EXPECT_FALSE(input.mouseLookActive());
    EXPECT_EQ(input.MouseLook().x, 0.0f);
}

TEST_F(InputStateTest, LosingFocusLetsGoOfHeldKeysAndIsSeenForOneFrame) {
    input.Feed(Key("w"), true);
    input.Feed({InputCode::Device::Mouse, 0}, true);
    input.SetFocused(false);
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.Held(InputAction::MoveForward));
    EXPECT_FALSE(input.Held(InputAction::Fire));
    t.Frames(1);
    EXPECT_FALSE(input.focusLost());
    input.SetFocused(false);  // already unfocused: no second loss
    EXPECT_FALSE(input.focusLost());
}

TEST_F(InputStateTest, SticksHaveADeadZoneAndTriggersActAsButtons) {
    input.SetPadAxis(0, 0.1f);  // left x, inside the dead zone
    EXPECT_EQ(input.Move().x, 0.0f);
    input.SetPadAxis(0, 1.0f);
    EXPECT_FLOAT_EQ(input.Move().x, 1.0f);
    input.SetPadAxis(1, -1.0f);  // left y up = forward
    EXPECT_FLOAT_EQ(input.Move().y, 1.0f);
    input.SetPadAxis(5, 0.8f);   // right trigger
    EXPECT_TRUE(input.Held(InputAction::Fire));
    EXPECT_TRUE(input.Pressed(InputAction::Fire));
    input.SetPadAxis(5, 0.2f);
    EXPECT_TRUE(input.Held(InputAction::Fire));  // a pull within one frame still counts for it
    EXPECT_TRUE(input.Released(InputAction::Fire));
    t.Frames(1);
    EXPECT_FALSE(input.Held(InputAction::Fire));
}

TEST(KeyNames, ScriptsNameKeysLoosely) {
    struct Case {
        const char* name;
        const char* same;
    };
    for (const Case& c : {Case{"R", "r"}, Case{"esc", "Escape"}, Case{"left_ctrl", "ctrl"}, Case{"F12", "f12"},
                          Case{"space", "Space"}}) {
        auto a = backend::ParseKeyName(c.name), b = backend::ParseKeyName(c.same);
        ASSERT_TRUE(a && b) << c.name;
        EXPECT_EQ(*a, *b) << c.name;
    }
    EXPECT_FALSE(backend::ParseKeyName("nosuchkey"));
    EXPECT_FALSE(backend::ParseKeyName(""));
}

}  // namespace
