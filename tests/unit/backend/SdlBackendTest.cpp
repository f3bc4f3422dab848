// The SDL window on the offscreen driver: opened as the store remembers it,
// named and resizable, its size kept again on the way out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/backend/WindowKeys.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/store/MemoryPrefs.h"

using namespace tw;
namespace keys = backend::keys;

namespace {

struct OffscreenDriver {
    OffscreenDriver() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    ~OffscreenDriver() { unsetenv("SDL_VIDEODRIVER"); }
};

TEST(SdlBackend, OpensAsStoredAndKeepsItsSizeForNextTime) {
    OffscreenDriver driver;
    MemoryPrefs prefs;
    prefs.SetInt(keys::WindowWidth, 900);
    prefs.SetInt(keys::WindowHeight, 560);
    {
        std::string error;
        auto b = backend::SdlBackend::Open(prefs, error);
        ASSERT_TRUE(b) << error;
        EXPECT_EQ(b->windowSize(), (backend::Size{900, 560}));
        EXPECT_GE(b->drawableSize().width, 900);  // HiDPI: at least as many pixels as points
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        ASSERT_TRUE(w);
        EXPECT_STREQ(SDL_GetWindowTitle(w), "Tarnwick");
        EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE);
        EXPECT_TRUE(b->MakeCurrent());
        b->SetWindowSize({100, 100});  // below the smallest playable size
        EXPECT_EQ(b->windowSize(), (backend::Size{640, 400}));
        b->SetWindowSize({1024, 640});
    }
    EXPECT_EQ(prefs.GetInt(keys::WindowWidth, 0), 1024);
    EXPECT_EQ(prefs.GetInt(keys::WindowHeight, 0), 640);
    EXPECT_EQ(prefs.GetInt(keys::WindowFullScreen, -1), 0);
}

TEST(SdlBackend, DrawingNowhereIsNoDisplayUnlessAskedFor) {
    // With no driver named and nothing to show a window on, SDL would fall
    // back to its offscreen driver: that is no display.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display || wayland) GTEST_SKIP() << "this machine has a display";
    unsetenv("SDL_VIDEODRIVER");
    MemoryPrefs prefs;
    std::string error;
    auto b = backend::SdlBackend::Open(prefs, error);
    EXPECT_FALSE(b);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
