// The input map file and the engine's input state: what players and the
// script driver feed, read back as actions one frame at a time.
#include <gtest/gtest.h>


#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"

using namespace tw;
using backend::InputCode;
using backend::InputMap;
using backend::InputState;

namespace {

// Feeds text to an InputMap and raw codes to an InputState, then reads the outcome back as
// bindings, actions, labels and the last device. The map tests need no engine; the fixture tests
// use the InputState belonging to their TestEngine, so what they feed is also what a Behaviour's
// Update reads there. A feed changes the state at once, while t.Frames(1) is what ends a press or
// release edge, so the order of feeds and frames matters in each test. Key() dereferences the
// parse result directly and may only be given names ParseKeyName knows.
InputCode Key(const char* name) { return *backend::ParseKeyName(name); }

TEST(InputMap, WrittenFormReadsBackToTheSameBindings) {
    InputMap defaults = InputMap::Defaults();
    InputMap read = InputMap::Defaults();
    // Both maps start equal, so Reload is emptied first: an Apply that did nothing would otherwise
    // pass the comparison below.
    read.Bind(InputAction::Reload, {});
    EXPECT_TRUE(read.Apply(defaults.Format()).empty());
    // Count serves as the end of the range, so the loop covers each value from 0 up to it without
    // a list to keep in step.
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
    // The new list replaces the default one and keeps the order written, T before Pad Y.
    EXPECT_EQ(m.codes(InputAction::Reload), (std::vector<InputCode>{t, y}));
    EXPECT_TRUE(m.codes(InputAction::Jump).empty());  // rebound to nothing it knows
    // Without "=" the fire line never gets as far as a binding, so the defaults stay. The jump
    // line did name a known action, which is why that one was emptied.
    EXPECT_EQ(m.codes(InputAction::Fire), InputMap::Defaults().codes(InputAction::Fire));
}

class InputStateTest : public ::testing::Test {
protected:
    test::TestEngine t;
    // Members are initialised in declaration order, so t has to stay above this reference taken
    // from its engine.
    InputState& input = InputState::Of(t.engine);
};

TEST_F(InputStateTest, APressFedBetweenFramesIsSeenByTheNextFrameOnly) {
    input.Feed(Key("r"), true);
    // The key is up again before any frame runs; the press must be remembered on its own, or a
    // quick tap would be lost.
    input.Feed(Key("r"), false);
    EXPECT_TRUE(input.Pressed(InputAction::Reload));  // before the frame, too
    bool seen = false;
    auto& probe = t.engine.CreateObject("Probe");
    struct Probe : Behaviour<Probe> {
        bool* seen = nullptr;
        // Assigns on each Update instead of only setting true, so the false after the second frame
        // is a fresh reading and not a leftover.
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
    // Up still holds the action, so letting go of W is no release. The edge comes only when the
    // last of its keys goes up.
    input.Feed(Key("w"), false);
    EXPECT_TRUE(input.Held(InputAction::MoveForward));
    EXPECT_FALSE(input.Released(InputAction::MoveForward));
    EXPECT_EQ(input.Move().y, 1.0f);
    // Ends the press edge of the first feeds; otherwise the Pressed check below would still see
    // it.
    t.Frames(1);
    input.Feed(Key("up"), false);
    EXPECT_TRUE(input.Released(InputAction::MoveForward));
    EXPECT_FALSE(input.Pressed(InputAction::MoveForward));
}

TEST_F(InputStateTest, MouseLooksOnlyWhileAskedFocusedAndAltIsUp) {
    input.MouseMotion(5, 0);
    EXPECT_EQ(input.MouseLook().x, 0.0f);  // nobody asked
    // A request lasts for one frame: it takes effect once that frame is done and must be made
    // again in the next to keep the look active.
    input.RequestMouseLook();
    t.Frames(1);
    EXPECT_TRUE(input.mouseLookActive());   // asked by the frame just done
    input.MouseMotion(5, 2);
    // 5 and not 10: the motion fed before anyone asked was dropped, not saved up.
    EXPECT_EQ(input.MouseLook().x, 5.0f);
    EXPECT_EQ(input.MouseLook().y, 2.0f);
    input.Feed(Key("left_alt"), true);
    EXPECT_FALSE(input.mouseLookActive());
    input.Feed(Key("left_alt"), false);
    input.SetFocused(false);
    EXPECT_FALSE(input.mouseLookActive());
    // Focus is back and Alt is up, which leaves the missing request as the only reason for the
    // look to be inactive.
    input.SetFocused(true);
    t.Frames(1);  // this frame did not ask
    EXPECT_FALSE(input.mouseLookActive());
    EXPECT_EQ(input.MouseLook().x, 0.0f);
}

TEST_F(InputStateTest, LosingFocusLetsGoOfHeldKeysAndIsSeenForOneFrame) {
    input.Feed(Key("w"), true);
    input.Feed({InputCode::Device::Mouse, 0}, true);
    // Takes effect without a frame. An ordinary release leaves Held true until the frame ends, but
    // losing focus drops even presses made in the same frame.
    input.SetFocused(false);
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.Held(InputAction::MoveForward));
    EXPECT_FALSE(input.Held(InputAction::Fire));
    // focusLost marks the moment of losing focus, so it clears after a frame although the window
    // is still unfocused.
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
    // The sign is flipped, -1 on the axis giving +1 in Move. X is still at 1, so this also shows
    // that a diagonal is not shortened to length 1, which would give about 0.71.
    input.SetPadAxis(1, -1.0f);  // left y up = forward
    EXPECT_FLOAT_EQ(input.Move().y, 1.0f);
    input.SetPadAxis(5, 0.8f);   // right trigger
    EXPECT_TRUE(input.Held(InputAction::Fire));
    EXPECT_TRUE(input.Pressed(InputAction::Fire));
    // 0.8 counts as pressed and 0.2 as let go, so the trigger gives both edges within this one
    // frame.
    input.SetPadAxis(5, 0.2f);
    EXPECT_TRUE(input.Held(InputAction::Fire));  // a pull within one frame still counts for it
    EXPECT_TRUE(input.Released(InputAction::Fire));
    t.Frames(1);
    EXPECT_FALSE(input.Held(InputAction::Fire));
}

// Prompts name the device last played with: a press says which, a stick
// only once pushed past drift, a release never, touch by the backend's word.
TEST_F(InputStateTest, TheLastDeviceIsTheOneOfTheLatestPressPushOrTouch) {
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    const InputCode padA{InputCode::Device::Pad, 0};
    input.Feed(padA, true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    input.Feed(Key("w"), true);
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    input.Feed(padA, false);
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    input.SetPadAxis(2, 0.3f);  // right stick resting off centre
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    input.SetPadAxis(2, -0.9f);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    input.Feed({InputCode::Device::Mouse, 0}, true);
    EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
    input.NoteDevice(InputDevice::Touch);
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    input.SetGamepadConnected(true);  // plugged in: the pad is what the player holds
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    // Touch is noted again first, so that a repeated connect wrongly counting as news would show
    // up as Gamepad.
    input.NoteDevice(InputDevice::Touch);
    input.SetGamepadConnected(true);  // still connected: no new word
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    EXPECT_EQ(Input::Of(t.engine).lastDevice(), InputDevice::Touch);
}

TEST_F(InputStateTest, BindingLabelsNameTheFirstInputOnTheDeviceAsTheMapBindsIt) {
    using D = InputDevice;
    struct Case {
        InputAction action;
        D device;
        const char* label;
    };
    // An empty label is the answer for an action with no input on the device, for touch, and for
    // Count, which is no action at all; the lookup has to cope with that last value.
    for (const Case& c : {Case{InputAction::Reload, D::KeyboardMouse, "R"}, Case{InputAction::Reload, D::Gamepad, "X"},
                          Case{InputAction::Fire, D::KeyboardMouse, "Left mouse button"},
                          Case{InputAction::Fire, D::Gamepad, "RT"},
                          Case{InputAction::Scope, D::KeyboardMouse, "Right mouse button"},
                          Case{InputAction::Jump, D::KeyboardMouse, "Space"},
                          Case{InputAction::Crouch, D::KeyboardMouse, "Left Ctrl"},
                          Case{InputAction::AutoFire, D::Gamepad, "D-pad up"},
                          Case{InputAction::NextWeapon, D::KeyboardMouse, ""},  // bound on the pad only
                          Case{InputAction::Reload, D::Touch, ""}, Case{InputAction::Count, D::KeyboardMouse, ""}}) {
        EXPECT_EQ(input.BindingLabel(c.action, c.device), c.label)
            << InputActionName(c.action) << " on device " << static_cast<int>(c.device);
    }
    InputMap rebound = InputMap::Defaults();
    ASSERT_TRUE(rebound.Apply("reload = Pad Y, T, Mouse Middle\nfire = Keypad Enter").empty());
    input.SetMap(rebound);
    // Pad Y is skipped as belonging to the other device, and T comes before Mouse Middle, so T is
    // the label for keyboard and mouse.
    EXPECT_EQ(Input::Of(t.engine).BindingLabel(InputAction::Reload, D::KeyboardMouse), "T");
    EXPECT_EQ(input.BindingLabel(InputAction::Reload, D::Gamepad), "Y");
    EXPECT_EQ(input.BindingLabel(InputAction::Fire, D::KeyboardMouse), "Keypad Enter");
    // A map line replaces the action's inputs on all devices: "fire = Keypad Enter" took away RT
    // along with the left mouse button.
    EXPECT_EQ(input.BindingLabel(InputAction::Fire, D::Gamepad), "");
}

// Enter, keypad Enter, Space and pad A confirm, for the frame after the
// press; other keys do not, and Escape stays the back key.
TEST_F(InputStateTest, EnterSpaceAndPadAPressSubmit) {
    struct Case {
        InputCode code;
        bool submit;
    };
    const InputCode padA{InputCode::Device::Pad, 0}, padB{InputCode::Device::Pad, 1};
    for (const Case& c : {Case{Key("return"), true}, Case{Key("keypad enter"), true}, Case{Key("space"), true},
                          Case{padA, true}, Case{Key("w"), false}, Case{Key("escape"), false}, Case{padB, false},
                          Case{{InputCode::Device::Mouse, 0}, false}}) {
        // Each case lets go of its input and runs two frames, one to read Submit and one to see it
        // end, so nothing carries over into the next case.
        input.Feed(c.code, true);
        input.Feed(c.code, false);
        t.Frames(1);
        EXPECT_EQ(Input::Of(t.engine).GetKeyDown(tw::Key::Submit), c.submit) << InputMap::CodeName(c.code);
        t.Frames(1);
        EXPECT_FALSE(Input::Of(t.engine).GetKeyDown(tw::Key::Submit));
    }
    input.Feed(Key("escape"), true);
    t.Frames(1);
    EXPECT_TRUE(Input::Of(t.engine).BackPressed());
}

TEST(KeyNames, ScriptsNameKeysLoosely) {
    struct Case {
        const char* name;
        const char* same;
    };
    // The pairs differ in letter case or are two names for one key, such as esc and Escape, or
    // left_ctrl and ctrl.
    for (const Case& c : {Case{"R", "r"}, Case{"esc", "Escape"}, Case{"left_ctrl", "ctrl"}, Case{"F12", "f12"},
                          Case{"space", "Space"}}) {
        auto a = backend::ParseKeyName(c.name), b = backend::ParseKeyName(c.same);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(a && b) << c.name;
        EXPECT_EQ(*a, *b) << c.name;
    }
    // Unknown and empty names give an empty optional, not some default key, so a caller can tell a
    // typo from a real key.
    EXPECT_FALSE(backend::ParseKeyName("nosuchkey"));
    EXPECT_FALSE(backend::ParseKeyName(""));
}

}  // namespace
