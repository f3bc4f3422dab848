// The window's fingers: the driver's touches are queued as SDL finger
// events and read back on the finger path; the mouse SDL makes from a
// finger is ignored, so a touch never pulls the captured mouse's trigger,
// and the cursor's return to the centre when touch frees it is no mouse.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/ui/PointerDispatcher.h"

using namespace tw;

namespace {

TEST(SdlTouch, DriverTouchesAreSdlFingersAndTouchMiceAreIgnored) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    MemoryPrefs prefs;
    std::string error;
    auto b = backend::SdlBackend::Open(prefs, error);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(b) << error;
    test::TestEngine t;
    auto& input = backend::InputState::Of(t.engine);
    auto& pointer = ui::PointerDispatcher::Of(t.engine);
    b->PollEvents(t.engine);  // whatever the window's opening queued

    b->SetMouseCaptured(true);  // as in a level played with the mouse
    b->Touch(t.engine, backend::TouchPhase::Down, 4, 300, 200);
    EXPECT_EQ(pointer.fingersDown(), 0);  // queued, not yet read
    SDL_Event fake{};
    fake.type = SDL_MOUSEBUTTONDOWN;
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    fake.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&fake), 1);
    b->PollEvents(t.engine);
    EXPECT_EQ(pointer.fingersDown(), 1);
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    EXPECT_FALSE(input.Held(InputAction::Fire));

    // Touch frees the mouse; the cursor put back at the centre is no mouse in use.
    b->SetMouseCaptured(false);
    b->Touch(t.engine, backend::TouchPhase::Up, 4, 300, 200);
    b->PollEvents(t.engine);
    EXPECT_EQ(pointer.fingersDown(), 0);
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
}

}  // namespace
