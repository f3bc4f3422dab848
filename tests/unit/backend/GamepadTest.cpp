// A gamepad through the SDL window backend, as a virtual controller: it is
// noticed when plugged in, its buttons and sticks reach the actions (Start
// pauses, B is the back key), and pulling it out lets go of everything.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/sdl/SdlBackend.h"

using namespace tw;

namespace {

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The offscreen window never has the focus SDL wants before it
        // passes a controller on.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string error;
        window = backend::SdlBackend::Open(t.prefs, error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // Plugs a virtual controller in (SDL maps its buttons in controller order).
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_TRUE(pad);
        Poll();
    }
    void Poll() {
        SDL_JoystickUpdate();
        window->PollEvents(t.engine);
    }
    backend::InputState& input() { return backend::InputState::Of(t.engine); }

    test::TestEngine t;
    std::unique_ptr<backend::SdlBackend> window;
    SDL_Joystick* pad = nullptr;
    int index = -1;
};

TEST_F(Gamepad, PluggedInItDrivesTheActionsAndPulledOutItLetsGo) {
    EXPECT_FALSE(input().gamepad());
    PlugIn();
    ASSERT_TRUE(input().gamepad());

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);       // stick forward
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // trigger in
    Poll();
    EXPECT_TRUE(input().Pressed(InputAction::Pause));
    EXPECT_FLOAT_EQ(input().Move().y, 1.0f);
    EXPECT_TRUE(input().Held(InputAction::Fire));

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Poll();
    t.engine.Step();  // the back key counts for the frame after it is fed
    EXPECT_TRUE(Input::Of(t.engine).BackPressed());

    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(index);
    Poll();
    EXPECT_FALSE(input().gamepad());
    EXPECT_FALSE(input().Held(InputAction::Fire));
    EXPECT_EQ(input().Move().y, 0.0f);
}

}  // namespace
