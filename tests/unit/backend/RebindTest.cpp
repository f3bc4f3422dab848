// Rebinding a control from the settings: the press that binds is used up,
// the map's file in the data folder holds the change for the next run, and
// clashes are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestEngine.h"
#include "engine/backend/InputRebinder.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/io/DataFiles.h"

using namespace tw;
using backend::InputCode;
using backend::InputMap;
using backend::InputRebinder;
using backend::InputState;

namespace {

// Runs an InputRebinder on an engine over a temporary data folder and checks what a press does to
// the bindings, their file and their labels. Listen() waits for one action on one device; presses
// are then fed to the InputState, not to the rebinder, and bind, cancel or are passed over.
// Calling Start() again puts a new engine on the same folder, so only what reached the file
// carries over.
InputCode Key(const char* name) { return *backend::ParseKeyName(name); }
const InputCode kMouseRight{InputCode::Device::Mouse, 1};

class RebindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("tw-rebind-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A file left by an earlier run would be read in place of the defaults.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Start();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A run of the game on the data folder: a new engine reads the file.
    void Start() {
        // The old engine goes before the new one is made, as when the game quits and starts again.
        run_.reset();
        run_ = std::make_unique<test::TestEngine>();
        // The path must be set before Install, which reads the map file there or writes the
        // defaults.
        Files::SetPersistentDataPath(run_->engine, dir_);
        rebinder_ = &InputRebinder::Install(run_->engine);
    }
    InputState& Input() { return InputState::Of(run_->engine); }
    // No frame ends between down and up, so Held still reports the press afterwards; the tests
    // below rely on this.
    void Press(InputCode code) {
        Input().Feed(code, true);
        Input().Feed(code, false);
    }
    // Reads the file anew on each call; one that cannot be opened gives an empty string.
    std::string File() {
        std::ifstream in(dir_ / InputMap::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
    std::unique_ptr<test::TestEngine> run_;
    InputRebinder* rebinder_ = nullptr;
};

TEST_F(RebindTest, TheNextPressBindsIsUsedUpAndSurvivesARestart) {
    EXPECT_NE(File().find("reload = R, Pad X"), std::string::npos) << "a first run writes the defaults";
    rebinder_->Listen(InputAction::Reload, InputDevice::KeyboardMouse);
    EXPECT_TRUE(Input().capturing());
    Press(Key("k"));
    EXPECT_FALSE(rebinder_->listening());
    // K is bound to Reload by now and Held would still show a fresh press, so false means the
    // press was swallowed.
    EXPECT_FALSE(Input().Held(InputAction::Reload)) << "the binding press is not a reload";
    EXPECT_EQ(rebinder_->Label(InputAction::Reload, InputDevice::KeyboardMouse), "K");
    EXPECT_EQ(rebinder_->Label(InputAction::Reload, InputDevice::Gamepad), "X") << "the pad's binding stays";

    Start();
    EXPECT_EQ(rebinder_->Label(InputAction::Reload, InputDevice::KeyboardMouse), "K");
    Press(Key("k"));
    EXPECT_TRUE(Input().Held(InputAction::Reload));
    // Without this the K press would still count as held and hide the result for R.
    Input().EndFrame();
    Press(Key("r"));
    EXPECT_FALSE(Input().Held(InputAction::Reload)) << "the old key is let go";
}

TEST_F(RebindTest, EscapeCancelsAndTheOtherDeviceIsNotBound) {
    const auto before = File();
    rebinder_->Listen(InputAction::Fire, InputDevice::Gamepad);
    Press(Key("j"));  // a key while a pad button is asked for
    EXPECT_TRUE(rebinder_->listening());
    Press(Key("escape"));
    EXPECT_FALSE(rebinder_->listening());
    // Comparing the whole text shows that neither the ignored J nor the cancel wrote a change.
    EXPECT_EQ(File(), before);
    EXPECT_EQ(rebinder_->Label(InputAction::Fire, InputDevice::KeyboardMouse), "Left mouse button");
    // Before "::" only types and namespaces are looked up, so Input and Key are the engine's types
    // here, not the functions of the same names above.
    EXPECT_FALSE(Input::Of(run_->engine).GetKeyDown(Key::Back)) << "the cancel is no back key";
}

TEST_F(RebindTest, ClashesAreNamedAndResetRestoresTheDefaults) {
    rebinder_->Listen(InputAction::Jump, InputDevice::KeyboardMouse);
    // The right button is Scope's by default. The clash does not stop the binding: both actions
    // keep the button and each names the other.
    Press(kMouseRight);
    EXPECT_EQ(rebinder_->Label(InputAction::Jump, InputDevice::KeyboardMouse), "Right mouse button");
    EXPECT_EQ(rebinder_->Conflicts(InputAction::Jump, InputDevice::KeyboardMouse),
              std::vector<InputAction>{InputAction::Scope});
    EXPECT_EQ(rebinder_->Conflicts(InputAction::Scope, InputDevice::KeyboardMouse),
              std::vector<InputAction>{InputAction::Jump});
    // Clashes are counted per device, so the shared mouse button does not matter for the pad.
    EXPECT_TRUE(rebinder_->Conflicts(InputAction::Jump, InputDevice::Gamepad).empty());
    const int revision = rebinder_->revision();
    rebinder_->ResetToDefaults();
    EXPECT_GT(rebinder_->revision(), revision);
    EXPECT_EQ(rebinder_->Label(InputAction::Jump, InputDevice::KeyboardMouse), "Space");
    // The reset is saved too, not just applied to the running game.
    EXPECT_EQ(File(), InputMap::Defaults().Format());
}

TEST_F(RebindTest, TheMenusBackKeyIsNotRebindable) {
    rebinder_->Listen(InputAction::Back, InputDevice::KeyboardMouse);
    // Listen refuses Back outright, so the Q press below is an ordinary key and binds nothing.
    EXPECT_FALSE(rebinder_->listening());
    Press(Key("q"));
    EXPECT_EQ(rebinder_->Label(InputAction::Back, InputDevice::KeyboardMouse), "Escape / AC Back");
}

}  // namespace
