// The gamepad's focus: which widget a direction goes to, where the focus
// starts, what B presses, what a pop-up or another canvas covers, sliders,
// and lists that scroll the focused row into view.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/FocusNavigator.h"
#include "platform/ui/Focus.h"

using namespace tw;
using tw::test::UiTest;

namespace {

class FocusTest : public UiTest {
protected:
    static constexpr ui::Vec2 kScreen{400, 300};

    void SetUp() override {
        UiTest::SetUp();
        canvas->AddComponent<ui::GraphicRaycaster>();
    }
    ui::FocusNavigator& nav() { return ui::FocusNavigator::Of(t.engine); }
    // One frame of the pad, shown as the device in use.
    ui::FocusNavigator::Result Pad(int dx, int dy, bool a = false, bool b = false, bool shown = true) {
        return nav().Step(t.engine, kScreen, {dx, dy, a, b, shown}, true);
    }
    std::string Focused() { return nav().focused() ? nav().focused()->name() : "none"; }
};

// A menu of two rows of three, a wide button under them and a back button
// in the top left corner:
//
//   Back
//   A B C
//   D E F
//   Wide----
TEST_F(FocusTest, DirectionsGoToTheNearestWidgetThatWay) {
    ButtonAt("Back", 10, 250, 50, 30).gameObject().AddComponent<ui::FocusCancel>();
    const char* grid = "ABCDEF";
    for (int i = 0; i < 6; ++i) ButtonAt(std::string(1, grid[i]), 60.0f + 100.0f * (i % 3), 170.0f - 70.0f * (i / 3));
    ButtonAt("Wide", 60, 20, 260, 40);
    const auto all = ui::FocusNavigator::Candidates(t.engine, kScreen);
    ASSERT_EQ(all.size(), 8u);
    auto rectOf = [&](const std::string& name) {
        for (const auto& c : all) {
            if (c.object->name() == name) return c.rect;
        }
        ADD_FAILURE() << name;
        return ui::Rect{};
    };
    struct Case {
        const char* from;
        int dx, dy;
        const char* to;  // "" for none that way
    } cases[] = {
        {"D", -1, 0, ""}, {"Wide", 0, -1, ""},
        // Nothing level with A to its left: the nearest that way at all.
        {"A", 1, 0, "B"},  {"B", 1, 0, "C"},    {"C", 1, 0, ""},     {"A", -1, 0, "Back"}, {"A", 0, -1, "D"},
        {"E", 0, 1, "B"},  {"B", 0, -1, "E"},   {"F", 0, -1, "Wide"}, {"D", 0, -1, "Wide"}, {"Wide", 0, 1, "E"},
        {"A", 0, 1, "Back"}, {"Back", 0, -1, "A"}, {"C", 0, 1, ""}, {"D", 1, 0, "E"},
    };
    for (const Case& c : cases) {
        const ui::FocusCandidate* got = ui::FocusNavigator::Nearest(all, rectOf(c.from), c.dx, c.dy);
        EXPECT_EQ(got ? got->object->name() : "", c.to) << "from " << c.from << " by " << c.dx << "," << c.dy;
    }
}

TEST_F(FocusTest, StartsOnTheDefaultElseTheFirstInReadingOrderButNeverOnBack) {
    ButtonAt("Back", 10, 250, 50, 30).gameObject().AddComponent<ui::FocusCancel>();
    ButtonAt("Right", 200, 200);
    ButtonAt("Left", 20, 200);
    ButtonAt("Low", 20, 20);
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Left");

    // A marked default wins, and takes the focus when it shows up.
    GameObject& play = ButtonAt("Play", 200, 20).gameObject();
    play.AddComponent<ui::FocusDefault>();
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Play");
    Pad(0, 1);
    EXPECT_EQ(Focused(), "Right");
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Right");  // stays where the player moved it

    // The focused widget hidden, or no longer pressable: back to the default.
    t.engine.Find("Right")->SetActive(false);
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Play");
    play.Get<ui::Button>().interactable = false;
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Left");
}

TEST_F(FocusTest, APressesTheFocusedButtonOnceThePadShowsIt) {
    ButtonAt("One", 20, 100);
    ButtonAt("Two", 200, 100);
    // The first press after the mouse only shows where the focus is.
    Pad(0, 0, false, false, false);
    auto r = Pad(1, 0, true);
    EXPECT_FALSE(r.submitted);
    EXPECT_EQ(Focused(), "One");
    EXPECT_EQ(nav().shownFocus(), t.engine.Find("One"));
    r = Pad(1, 0, true);
    EXPECT_TRUE(r.submitted);
    EXPECT_EQ(journal, (std::vector<std::string>{"press Two"}));
    EXPECT_EQ(Selected(), t.engine.Find("Two"));
    // Back to the mouse: hidden, nothing pressed by the pad's state.
    Pad(0, 0, false, false, false);
    EXPECT_EQ(nav().shownFocus(), nullptr);
    // Play on (inactive): no focus at all.
    nav().Step(t.engine, kScreen, {1, 0, true, false, true}, false);
    EXPECT_EQ(nav().focused(), nullptr);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(FocusTest, BPressesTheTopmostScreensCancelButtonOnly) {
    ButtonAt("Play", 20, 100);
    ButtonAt("Store", 200, 100);
    // No cancel button (the main menu): B presses nothing, and the back
    // key is left to the screen.
    EXPECT_FALSE(Pad(0, 0, false, true).cancelled);
    EXPECT_TRUE(journal.empty());

    ButtonAt("Back", 10, 250, 50, 30).gameObject().AddComponent<ui::FocusCancel>();
    Pad(1, 0);
    ASSERT_EQ(Focused(), "Store");
    // Hidden focus or not, B goes back.
    EXPECT_TRUE(Pad(0, 0, false, true, false).cancelled);
    EXPECT_EQ(journal, (std::vector<std::string>{"press Back"}));

    // A pop-up on a canvas above covers the screen: its own No is pressed,
    // and what it covers is out of reach of the focus.
    GameObject& popCanvas = t.engine.CreateObject("Popup");
    popCanvas.AddComponent<ui::Canvas>().sortingOrder = 5;
    popCanvas.AddComponent<ui::GraphicRaycaster>();
    GameObject& shade = t.engine.CreateObject("Shade", &popCanvas);
    shade.AddComponent<ui::RectTransform>().Stretch();
    shade.AddComponent<ui::Image>().color = {0, 0, 0, 0.5f};
    ButtonAt("Yes", 100, 100, 60, 40, &shade);
    ButtonAt("No", 240, 100, 60, 40, &shade).gameObject().AddComponent<ui::FocusCancel>();
    journal.clear();
    EXPECT_TRUE(Pad(0, 0, false, true).cancelled);
    EXPECT_EQ(journal, (std::vector<std::string>{"press No"}));
    std::vector<std::string> names;
    for (const auto& c : ui::FocusNavigator::Candidates(t.engine, kScreen)) names.push_back(c.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(Focused(), "Yes");
    // The pop-up gone, the focus is where the player left it.
    popCanvas.SetActive(false);
    Pad(0, 0);
    EXPECT_EQ(Focused(), "Store");
}

TEST_F(FocusTest, LeftAndRightMoveAFocusedSliderUpAndDownMoveOn) {
    ButtonAt("Above", 20, 200);
    GameObject& o = Widget("Sensitivity");
    auto& rt = o.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 30};
    rt.anchoredPosition = {20, 100};
    auto& slider = o.AddComponent<ui::Slider>();
    slider.SetValue(0.5f);
    o.AddComponent<ui::FocusDefault>();
    GameObject& toggle = Widget("Below");
    auto& tr = toggle.Get<ui::RectTransform>();
    tr.anchorMin = tr.anchorMax = tr.pivot = {0, 0};
    tr.sizeDelta = {40, 40};
    tr.anchoredPosition = {20, 20};
    auto& sw = toggle.AddComponent<ui::Toggle>();
    Pad(0, 0);
    Pad(1, 0);
    EXPECT_FLOAT_EQ(slider.value(), 0.55f);
    Pad(-1, 0);
    Pad(-1, 0);
    EXPECT_FLOAT_EQ(slider.value(), 0.45f);
    Pad(0, -1, true);  // down to the toggle, and A flips it
    EXPECT_EQ(Focused(), "Below");
    EXPECT_FALSE(sw.isOn());
}

TEST_F(FocusTest, ARowScrolledOutOfItsListIsReachedAndBroughtIntoView) {
    GameObject& view = Widget("View");
    auto& vr = view.Get<ui::RectTransform>();
    vr.anchorMin = vr.anchorMax = vr.pivot = {0, 0};
    vr.sizeDelta = {300, 150};
    vr.anchoredPosition = {50, 50};
    view.AddComponent<ui::RectMask>();
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    GameObject& content = Widget("Content", &view);
    auto& rt = content.Get<ui::RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    auto& list = content.AddComponent<ui::LayoutGroup>();
    list.spacing = {0, 0};
    for (int i = 0; i < 6; ++i) {
        GameObject& row = MakeButton(std::to_string(i), &content).gameObject();
        row.Get<ui::RectTransform>().sizeDelta = {300, 50};
        row.AddComponent<ui::Image>();
    }
    list.Relayout();
    scroll.content = rt;
    Pad(0, 0);
    EXPECT_EQ(Focused(), "0");
    for (int i = 0; i < 4; ++i) Pad(0, -1);
    EXPECT_EQ(Focused(), "4");
    // Row 4 spans 200..250 of the content, the view shows 150: moved by 100.
    EXPECT_FLOAT_EQ(scroll.offset().y, 100);
    Pad(0, 1, true);
    EXPECT_EQ(Focused(), "3");
    EXPECT_FLOAT_EQ(scroll.offset().y, 100);  // already in view
    EXPECT_EQ(Selected(), t.engine.Find("3"));
}

}  // namespace
