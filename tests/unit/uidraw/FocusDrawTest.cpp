// The gamepad's focus frame: drawn around the focused widget, over what
// is near it, while the pad is in use, and gone for the mouse.
#include "UiPixelTest.h"
#include "engine/ui/FocusNavigator.h"
#include "platform/AppFacts.h"

using namespace tw;
using tw::test::UiPixelTest;

TEST_F(UiPixelTest, TheFocusFrameRingsTheFocusedWidgetOnlyWhileThePadIsInUse) {
    AppFacts::Of(t.engine).screenSize = {kW, kH};
    auto& img = Box("Play", 100, 50, 100, 60, {0.2f, 0.3f, 0.4f, 1});
    img.gameObject().AddComponent<ui::Button>();
    Box("Other", 230, 50, 60, 60, {0.2f, 0.3f, 0.4f, 1}).gameObject().AddComponent<ui::Button>();
    auto& nav = ui::FocusNavigator::Of(t.engine);
    const ui::Vec2 screen{kW, kH};
    nav.Step(t.engine, screen, {.shown = true}, true);
    ASSERT_EQ(nav.shownFocus(), &img.gameObject());

    // Just left of the widget, mid-height (y from the top): the frame's gold band.
    test::Pixels shown = Capture("focus-shown");
    const auto band = shown.At(93, 120);
    EXPECT_GT(band[0], 200);
    EXPECT_GT(band[1], 150);
    EXPECT_LT(band[2], 120);
    // Far from it, and around the other button: nothing.
    EXPECT_EQ(shown.At(20, 120)[0], 0);
    EXPECT_EQ(shown.At(223, 120)[0], 0);

    nav.Step(t.engine, screen, {.shown = false}, true);
    EXPECT_EQ(Capture("focus-hidden").At(93, 120)[0], 0);
}
