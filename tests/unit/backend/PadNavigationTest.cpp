// The gamepad on a screen, headless, through SDL's virtual gamepad and its
// own event pump: the held stick steps the focus and repeats, A presses the
// focused button, and a B that pressed the screen's Back is not also the
// back key the screen's code reads (one that pressed nothing still is).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/backend/PadNavigation.h"
#include "engine/backend/sdl/VirtualGamepad.h"
#include "engine/ui/FocusNavigator.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "platform/ui/Focus.h"

using namespace tw;

namespace {

// Notes the back key as a screen's Update reads it.
struct BackKeyProbe : Behaviour<BackKeyProbe> {
    int* seen = nullptr;
    void Update() override {
        if (Input::Of(engine()).BackPressed()) ++*seen;
    }
};

class PadNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Load("S", [this](Engine& e) {
            GameObject& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::GraphicRaycaster>();
            for (int i = 0; i < 5; ++i) Button(e, canvas, "B" + std::to_string(i), 100.0f + 150.0f * i, 300);
            e.CreateObject("Probe").AddComponent<BackKeyProbe>().seen = &backKeys;
        });
        backend::InstallPadNavigation(t.engine);
        std::string error;
        ASSERT_TRUE(backend::VirtualGamepad::Of(t.engine).Attach(t.engine, true, error)) << error;
        t.Frames(2);  // plugged in: the pad is the device in use
    }
    GameObject& Button(Engine& e, GameObject& parent, const std::string& name, float x, float y) {
        GameObject& o = e.CreateObject(name, &parent);
        auto& rt = o.AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = {100, 50};
        rt.anchoredPosition = {x, y};
        o.AddComponent<ui::Image>();
        o.AddComponent<ui::Button>().onClick.AddListener([this, name] { pressed.push_back(name); });
        return o;
    }
    std::string Focused() {
        GameObject* o = ui::FocusNavigator::Of(t.engine).focused();
        return o ? o->name() : "none";
    }
    backend::VirtualGamepad& pad() { return backend::VirtualGamepad::Of(t.engine); }
    void Tap(int button) {
        pad().SetButton(button, true);
        pad().SetButton(button, false);
        t.Frames(1);
    }

    test::TestEngine t;
    std::vector<std::string> pressed;
    int backKeys = 0;
};

TEST_F(PadNavigationTest, HeldStickStepsAndRepeatsAPressesBGoesBackOnce) {
    ASSERT_EQ(Focused(), "B0");
    EXPECT_NE(ui::FocusNavigator::Of(t.engine).shownFocus(), nullptr);
    pad().SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    t.Frames(1);
    EXPECT_EQ(Focused(), "B1");  // at once
    t.Seconds(0.3);
    EXPECT_EQ(Focused(), "B1");  // not every frame
    t.Seconds(0.2);
    EXPECT_EQ(Focused(), "B2");  // then again, and steadily
    t.Seconds(0.25);
    EXPECT_EQ(Focused(), "B4");
    pad().SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focused(), "B3");
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B3"}));

    // No Back button here: B is the screen's back key.
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(backKeys, 1);
    // With one, B presses it, and the screen's code does not see B as well.
    t.engine.Find("B0")->AddComponent<ui::FocusCancel>();
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B3", "B0"}));
    t.Frames(1);
    EXPECT_EQ(backKeys, 1);
}

}  // namespace
