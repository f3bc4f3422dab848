// Fingers through the dispatcher and into the input: each finger presses,
// drags and taps on its own (one holds while another taps or drags), a
// finger on the free area looks, and touch leaves the mouse uncaptured.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/backend/InputState.h"
#include "engine/backend/TouchInput.h"
#include "engine/ui/PointerDispatcher.h"

using namespace tw;
using tw::backend::TouchPhase;
using tw::test::UiTest;

namespace {

struct DragJournal : Behaviour<DragJournal>, ui::PointerHandler {
    std::vector<std::string>* journal = nullptr;
    bool OnBeginDrag(const ui::PointerEvent&) override {
        journal->push_back("list begin");
        return true;
    }
    void OnEndDrag(const ui::PointerEvent&) override { journal->push_back("list end"); }
};

class TouchTest : public UiTest {
protected:
    static constexpr float kW = 400, kH = 300;

    void SetUp() override {
        UiTest::SetUp();
        canvas->AddComponent<ui::GraphicRaycaster>();
    }
    // The shared placed button, with a hold trigger too.
    ui::Button& ButtonAt(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        ui::Button& b = UiTest::ButtonAt(name, x, y, w, h, parent);
        auto& hold = b.gameObject().AddComponent<ui::EventTrigger>();
        hold.onPointerDown.AddListener([this, name] { journal.push_back("hold " + name); });
        hold.onPointerUp.AddListener([this, name] { journal.push_back("let go " + name); });
        return b;
    }
    // Window pixels from the top left, as the backends give them.
    void Finger(TouchPhase phase, long id, float x, float yUp) {
        backend::RouteTouch(t.engine, phase, id, x, kH - yUp, {static_cast<int>(kW), static_cast<int>(kH)});
    }
    backend::InputState& input() { return backend::InputState::Of(t.engine); }
};

TEST_F(TouchTest, EachFingerPressesDragsAndTapsOnItsOwn) {
    ButtonAt("Fire", 300, 10, 90, 90);
    ButtonAt("Pause", 10, 240, 50, 50);
    GameObject& list = Widget("List");
    auto& rt = list.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {150, 150};
    rt.anchoredPosition = {10, 10};
    list.AddComponent<DragJournal>().journal = &journal;
    ButtonAt("Row", 10, 10, 150, 40, &list);

    Finger(TouchPhase::Down, 1, 340, 50);   // held on Fire...
    Finger(TouchPhase::Down, 2, 30, 260);   // ...while another taps Pause
    Finger(TouchPhase::Up, 2, 31, 261);
    Finger(TouchPhase::Down, 3, 50, 30);    // ...and a third drags the list from a row
    Finger(TouchPhase::Move, 3, 50, 80);
    Finger(TouchPhase::Move, 3, 50, 120);
    Finger(TouchPhase::Up, 3, 50, 120);
    EXPECT_EQ(journal, (std::vector<std::string>{"hold Fire", "hold Pause", "let go Pause", "press Pause",
                                                 "hold Row", "list begin", "let go Row", "list end"}));
    EXPECT_EQ(ui::PointerDispatcher::Of(t.engine).fingersDown(), 1);
    journal.clear();
    Finger(TouchPhase::Up, 1, 345, 55);
    // A finger slid off its button before lifting lets go without a tap.
    Finger(TouchPhase::Down, 4, 30, 260);
    Finger(TouchPhase::Move, 4, 200, 200);
    Finger(TouchPhase::Up, 4, 200, 200);
    // An up never heard for a finger (the window lost it) ends with the next down.
    Finger(TouchPhase::Down, 5, 340, 50);
    Finger(TouchPhase::Down, 5, 200, 200);
    Finger(TouchPhase::Up, 5, 200, 200);
    Finger(TouchPhase::Up, 9, 30, 260);  // never down: nothing
    // Focus lost with fingers down: they let go where they are, tapping nothing.
    Finger(TouchPhase::Down, 6, 340, 50);
    Finger(TouchPhase::Down, 7, 30, 260);
    input().SetFocused(false);
    input().SetFocused(true);
    Finger(TouchPhase::Up, 6, 340, 50);  // its late up: already let go
    EXPECT_EQ(journal, (std::vector<std::string>{"let go Fire", "press Fire", "hold Pause", "let go Pause",
                                                 "hold Fire", "let go Fire", "hold Fire", "hold Pause",
                                                 "let go Fire", "let go Pause"}));
    EXPECT_EQ(ui::PointerDispatcher::Of(t.engine).fingersDown(), 0);
}

TEST_F(TouchTest, AFingerOnTheFreeAreaLooksAndTouchLeavesTheMouseFree) {
    ButtonAt("Fire", 300, 10, 90, 90);
    input().RequestMouseLook();
    t.Frames(1);
    ASSERT_TRUE(input().mouseLookActive());

    Finger(TouchPhase::Down, 1, 340, 50);  // on a widget: pressing, not looking
    Finger(TouchPhase::Move, 1, 380, 80);
    Finger(TouchPhase::Down, 2, 150, 150);  // the free area
    Finger(TouchPhase::Move, 2, 175, 145);
    Finger(TouchPhase::Move, 2, 185, 145);
    EXPECT_EQ(input().lastDevice(), InputDevice::Touch);
    EXPECT_FALSE(input().mouseLookActive());  // so the mouse is not captured
    input().MouseMotion(500, 0);              // nor looks
    EXPECT_FLOAT_EQ(input().MouseLook().x, 35);
    EXPECT_FLOAT_EQ(input().MouseLook().y, 5);  // y down, as the mouse's
    EXPECT_FALSE(input().Held(InputAction::Fire));  // touches never pull the mouse's trigger
    input().RequestMouseLook();
    t.Frames(1);
    EXPECT_FLOAT_EQ(input().MouseLook().x, 0);
    Finger(TouchPhase::Up, 2, 195, 145);
    EXPECT_FLOAT_EQ(input().MouseLook().x, 10);

    // Nobody asks for look (a screen is up): a drag turns nothing.
    t.Frames(2);
    Finger(TouchPhase::Down, 3, 150, 150);
    Finger(TouchPhase::Move, 3, 250, 150);
    EXPECT_FLOAT_EQ(input().MouseLook().x, 0);
    Finger(TouchPhase::Up, 3, 250, 150);

    // The mouse moved again: it is captured for looking once asked.
    input().NoteDevice(InputDevice::KeyboardMouse);
    input().RequestMouseLook();
    t.Frames(1);
    EXPECT_TRUE(input().mouseLookActive());
    Finger(TouchPhase::Up, 1, 380, 80);
}

}  // namespace
