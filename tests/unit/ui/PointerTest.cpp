// Pointer input through the dispatcher: which widget a click reaches
// (topmost, active, inside its masks), bubbling to ancestors, drags taken
// by a list cancelling the click, sliders following the pointer, the wheel.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PointerDispatcher.h"

using namespace tw;
using tw::test::UiTest;

namespace {

// A list viewport as scrolling lists are: takes drags and the wheel.
struct DragProbe : Behaviour<DragProbe>, ui::PointerHandler {
    std::vector<std::string>* journal = nullptr;
    bool OnBeginDrag(const ui::PointerEvent&) override {
        journal->push_back("begin");
        return true;
    }
    void OnDrag(const ui::PointerEvent& e) override { journal->push_back("drag " + FormatFloat(e.delta.y)); }
    void OnEndDrag(const ui::PointerEvent&) override { journal->push_back("end"); }
    bool OnScroll(const ui::PointerEvent& e) override {
        journal->push_back("scroll " + FormatFloat(e.wheel));
        return true;
    }
};

class PointerTest : public UiTest {
protected:
    static constexpr float kW = 400, kH = 300;

    void SetUp() override {
        UiTest::SetUp();
        canvas->AddComponent<ui::GraphicRaycaster>();
    }
    // Window pixels have their origin at the top left.
    void Click(float x, float yUp) {
        auto& p = pointer();
        p.Move(x, kH - yUp, kW, kH);
        p.Button(0, true);
        p.Button(0, false);
    }
    ui::PointerDispatcher& pointer() { return ui::PointerDispatcher::Of(t.engine); }
};

TEST_F(PointerTest, ClickPressesTheButtonUnderItAndNoOther) {
    ButtonAt("A", 10, 10, 100, 50);
    ButtonAt("B", 200, 10, 100, 50);
    Click(50, 30);
    Click(150, 30);  // between the two
    Click(250, 59);
    EXPECT_EQ(journal, (std::vector<std::string>{"press A", "press B"}));
    pointer().Move(150, kH - 30, kW, kH);
    EXPECT_FALSE(pointer().overWidget());
    pointer().Move(20, kH - 20, kW, kH);
    EXPECT_TRUE(pointer().overWidget());
}

TEST_F(PointerTest, TopmostTargetTakesTheClickRespectingOrderAndActiveFlags) {
    ButtonAt("Under", 10, 10, 100, 100);
    ui::Button& over = ButtonAt("Over", 10, 10, 100, 100);  // later sibling: drawn on top
    Click(50, 50);
    over.gameObject().SetActive(false);
    Click(50, 50);
    over.gameObject().SetActive(true);
    // A canvas sorted above takes it even though it was made first... and
    // a transparent panel on it lets clicks through, an opaque one blocks.
    GameObject& top = t.engine.CreateObject("Top");
    top.AddComponent<ui::Canvas>().sortingOrder = 3;
    top.AddComponent<ui::GraphicRaycaster>();
    GameObject& shade = t.engine.CreateObject("Shade", &top);
    shade.AddComponent<ui::RectTransform>().Stretch();
    auto& img = shade.AddComponent<ui::Image>();
    img.color = ui::Color::Clear();
    Click(50, 50);
    img.color = {0, 0, 0, 0.5f};
    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string>{"press Over", "press Under", "press Over"}));
}

TEST_F(PointerTest, ReleaseElsewhereIsNoClickAndLabelsBubbleToTheirButton) {
    ui::Button& b = ButtonAt("A", 10, 10, 100, 50);
    GameObject& label = Widget("Text", &b.gameObject());
    label.Get<ui::RectTransform>().Stretch();
    label.AddComponent<ui::Image>();  // a picture on the label takes the hit first
    auto& p = pointer();
    p.Move(50, kH - 30, kW, kH);
    p.Button(0, true);
    EXPECT_TRUE(b.held());
    p.Move(300, kH - 200, kW, kH);
    p.Button(0, false);
    EXPECT_FALSE(b.held());
    EXPECT_TRUE(journal.empty());
    Click(50, 30);
    p.Move(50, kH - 30, kW, kH);
    p.Button(1, true);  // right button: not a press
    p.Button(1, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"press A"}));
    EXPECT_TRUE(b.hovered());
    p.Move(300, kH - 200, kW, kH);
    EXPECT_FALSE(b.hovered());
}

TEST_F(PointerTest, DragTakenByTheListCancelsTheRowsClickAndTheWheelBubbles) {
    GameObject& list = Widget("List");
    list.Get<ui::RectTransform>().Stretch();
    list.AddComponent<DragProbe>().journal = &journal;
    ButtonAt("Row", 10, 10, 200, 60, &list);
    auto& p = pointer();
    p.Move(50, kH - 30, kW, kH);
    p.Button(0, true);
    p.Move(50, kH - 35, kW, kH);  // under the threshold: still a press
    p.Move(50, kH - 60, kW, kH);
    p.Move(50, kH - 70, kW, kH);
    p.Button(0, false);
    p.Wheel(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "drag 25", "drag 10", "end", "scroll 2"}));
}

TEST_F(PointerTest, SliderFollowsThePointerThroughItsBinding) {
    GameObject& o = Widget("Sensitivity");
    auto& rt = o.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 20};
    rt.anchoredPosition = {100, 100};
    auto& s = o.AddComponent<ui::Slider>();
    GameObject& fill = Widget("Fill", &o);
    s.fillRect = fill;
    s.SetRange(1, 5);
    s.onValueChanged.AddBinding(*menu, "SetSensitivity");
    auto& p = pointer();
    p.Move(150, kH - 110, kW, kH);  // a quarter along
    p.Button(0, true);
    EXPECT_FLOAT_EQ(s.value(), 2);
    EXPECT_FLOAT_EQ(fill.Get<ui::RectTransform>().anchorMax.x, 0.25f);  // the fill follows
    p.Move(350, kH - 200, kW, kH);  // dragged past the end, off the slider
    EXPECT_FLOAT_EQ(s.value(), 5);
    p.Button(0, false);
    s.interactable = false;
    Click(100, 110);
    EXPECT_FLOAT_EQ(s.value(), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"SetSensitivity 2", "SetSensitivity 5"}));
}

TEST_F(PointerTest, ToggleFlipsOnClickAndAFailingHandlerIsContained) {
    ui::Button& bad = ButtonAt("Bad", 10, 200, 50, 50);
    bad.onClick.AddBinding(*menu, "Explode");
    GameObject& o = Widget("Auto");
    auto& rt = o.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {10, 10};
    auto& toggle = o.AddComponent<ui::Toggle>();
    Click(20, 220);
    Click(50, 50);
    EXPECT_FALSE(toggle.isOn());
    Click(50, 50);
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace

namespace {

TEST_F(PointerTest, HoldTriggerHearsDownAndUpBesideTheButtonsClick) {
    ui::Button& fire = ButtonAt("Fire", 10, 10, 100, 100);
    auto& hold = fire.gameObject().AddComponent<ui::EventTrigger>();
    hold.onPointerDown.AddListener([this] { journal.push_back("hold"); });
    hold.onPointerUp.AddListener([this] { journal.push_back("let go"); });
    Click(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string>{"hold", "let go", "press Fire"}));
    // Hidden while held (the screen changed under the finger): let go at once.
    journal.clear();
    pointer().Button(0, true);
    fire.gameObject().SetActive(false);
    pointer().Button(0, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"hold", "let go"}));
}

}  // namespace

namespace {

TEST_F(PointerTest, AButtonHiddenByItsOwnPressIsNeitherLitNorHeldWhenShownAgain) {
    ui::Button& resume = ButtonAt("Resume", 10, 10, 100, 50);
    resume.onClick.AddListener([&] { resume.gameObject().SetActive(false); });
    Click(50, 30);
    pointer().Move(300, kH - 200, kW, kH);  // the pointer moves on while it is hidden
    resume.gameObject().SetActive(true);
    EXPECT_FALSE(resume.hovered());
    EXPECT_FALSE(resume.held());
}

}  // namespace
