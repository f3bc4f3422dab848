// The menu's screens as drawn: each one's widgets inside the window at
// 16:9, 16:10 and 4:3 (list rows inside their clipped viewports aside).
#include <filesystem>

#include "GlTestContext.h"
#include "MenuFixture.h"
#include "UiPixels.h"
#include "WidgetsOutside.h"
#include "engine/render/ui/UiRenderer.h"
#include "engine/ui/UiLayout.h"

namespace {

class MenuDrawTest : public menutest::MenuFixture {
protected:
    struct Size {
        int w, h;
    };
    // Returns the widgets found outside a window of that size, so an empty list means the screen
    // fits.
    std::vector<std::string> Outside(Size s) { return tw::test::WidgetsOutside(engine(), s.w, s.h, true); }
};

TEST_F(MenuDrawTest, EveryScreenFitsTheWindowAtEachAspect) {
    EnterMenu();
    const char* screens[] = {"menuScreen",  "storyAndLevelScreen", "inventoryScreen", "medalScreen",
                             "scoreScreen", "storeScreen",         "settingScreen"};
    tw::test::GlTestContext gl(1280, 800);
    std::unique_ptr<tw::render::UiRenderer> ui;
    // Drawing is optional: without a GL context ui stays null and no picture is captured, but the
    // layout checks still run at each size.
    if (gl.ok()) ui = std::make_unique<tw::render::UiRenderer>(engine(), std::filesystem::path(TW_SOURCE_DIR) / "assets");
    for (const char* name : screens) {
        tw::GameObject& screen = Only(name);
        // Other active siblings with "Screen" in their names are switched off and remembered, so
        // that each screen is measured alone. Siblings without that word stay as they are.
        std::vector<tw::GameObject*> others;
        for (const auto& sibling : screen.parent()->children()) {
            if (sibling.get() != &screen && sibling->activeSelf() && sibling->name().find("Screen") != std::string::npos) {
                others.push_back(sibling.get());
                sibling->SetActive(false);
            }
        }
        screen.SetActive(true);
        Frames(1);  // lists lay themselves out
        for (Size s : {Size{1280, 720}, Size{1280, 800}, Size{1024, 768}}) {
            EXPECT_EQ(Outside(s), std::vector<std::string>{}) << name << " at " << s.w << "x" << s.h;
            if (ui) tw::test::CaptureUi(*ui, std::string("menu_") + name + "_" + std::to_string(s.w) + "x" + std::to_string(s.h), s.w, s.h);
        }
        // Putting the siblings back gives the next screen the same starting state. Without it, a
        // screen that was active on entry would stay off.
        screen.SetActive(false);
        for (auto* o : others) o->SetActive(true);
    }
}

}  // namespace
