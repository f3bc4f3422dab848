// The level's HUD and screens as drawn: every widget inside the window at
// 16:9, 16:10 and 4:3, and the on-screen buttons reachable by the mouse.
#include <filesystem>

#include "GlTestContext.h"
#include "LevelFixture.h"
#include "UiPixels.h"
#include "WidgetsOutside.h"
#include "engine/render/ui/UiRenderer.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "game/level/MiniMap.h"

namespace {

// A fixture that checks the level's interface at three window sizes. The fit and overlap tests
// work from layout rectangles alone and need no graphics context; the pause test also draws and
// samples pixels, and is skipped where no context can be made. Mouse tests send the pointer to a
// widget's laid-out centre, so layout and hit testing have to agree.
class HudDrawTest : public leveltest::LevelFixture {
protected:
    struct Size {
        int w, h;
    };
    static constexpr Size kSizes[] = {{1280, 720}, {1280, 800}, {1024, 768}};

    void SetUp() override {
        LevelFixture::SetUp();
        SetInt("RFPSSecondaryWeapon", 4);  // two guns, so switching has somewhere to go
        Select(0, 0);
        EnterLevel("Story1");
    }
    // Names of drawn widgets reaching outside a window of that size.
    std::vector<std::string> Outside(Size s) { return tw::test::WidgetsOutside(engine(), s.w, s.h, false); }
};

TEST_F(HudDrawTest, EveryScreenFitsTheWindowAtEachAspect) {
    const char* screens[] = {"gamePauseScreen", "gameCompleteScreen", "gameFailScreen",
                             "gameLavelSaveRewardedVideoScreen", "ConfirmationScreen"};
    for (Size s : kSizes) {
        EXPECT_EQ(Outside(s), std::vector<std::string>{}) << "HUD at " << s.w << "x" << s.h;
        for (const char* name : screens) {
            tw::GameObject& screen = Only(name);
            // Screens are shown one at a time over the HUD, which was measured alone just before.
            // Hiding each again keeps its widgets out of the next screen's result.
            screen.SetActive(true);
            EXPECT_EQ(Outside(s), std::vector<std::string>{}) << name << " at " << s.w << "x" << s.h;
            screen.SetActive(false);
        }
    }
}

TEST_F(HudDrawTest, HudControlsNeverOverlapEachOtherOrTheMiniMap) {
    // The pack buttons are normally hidden, so they are forced on to measure the most crowded HUD.
    // No frame runs afterwards, so the level cannot hide them again.
    for (const char* pack : {"freeAmmoButton", "freeGrenadeButton", "freeHealthButton"}) Only(pack).SetActive(true);
    for (Size s : kSizes) {
        std::vector<std::pair<std::string, tw::ui::Rect>> controls;
        tw::ui::VisitWidgets(engine(), {static_cast<float>(s.w), static_cast<float>(s.h)}, false,
                             [&](const tw::ui::WidgetVisit& v) {
                                 const tw::GameObject& o = *v.object;
                                 // The mini map and the health display are not picked out by the
                                 // button test, so they are matched separately, one by component
                                 // and the other by name.
                                 if (o.GetComponent<tw::ui::Button>() || o.GetComponent<MiniMap>() ||
                                     o.name() == "PlayerHealth") {
                                     controls.emplace_back(o.name(), v.rect);
                                 }
                             });
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const tw::ui::Rect both = tw::ui::Intersect(controls[i].second, controls[j].second);
                // An overlap counts only if it exceeds half a pixel both ways. Controls sharing an
                // edge, or a strip 0.5 wide and 40 high, pass.
                EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f)
                    << controls[i].first << " and " << controls[j].first << " at " << s.w << "x" << s.h;
            }
        }
    }
}

TEST_F(HudDrawTest, PauseButtonDrawnWhereTheMouseClicksIt) {
    // 1280 by 800 covers the largest width and height in kSizes. The context is declared before
    // the renderer so that it is destroyed after it.
    tw::test::GlTestContext gl(1280, 800);
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    tw::render::UiRenderer ui(engine(), std::filesystem::path(TW_SOURCE_DIR) / "assets");
    const tw::test::Backdrop sky{0.72f, 0.8f, 0.9f};
    for (Size s : kSizes) {
        tw::test::Pixels p =
            tw::test::CaptureUi(ui, "hud_" + std::to_string(s.w) + "x" + std::to_string(s.h), s.w, s.h, sky);
        // The pause button's round glass darkens the sky inside its left
        // side, as laid out.
        tw::GameObject& pause = Only("PauseGame");
        tw::ui::Rect r = tw::ui::ScreenRect(pause.Get<tw::ui::RectTransform>(), {static_cast<float>(s.w), static_cast<float>(s.h)});
        // Layout and image rows run in opposite directions, hence the flip: a centre at y 700 in a
        // 720-high window is row 19. The sample lies a quarter of the way across the button.
        const int cx = static_cast<int>(r.x + r.width * 0.25f), cy = s.h - 1 - static_cast<int>(r.center().y);
        // The backdrop's red of 0.72 is about 184 of 255. Below 140 means the glass darkened it;
        // above 170, six pixels to the left, means plain sky.
        EXPECT_LT(p.At(cx, cy)[0], 140) << s.w << "x" << s.h;
        EXPECT_GT(p.At(static_cast<int>(r.x) - 6, cy)[0], 170) << s.w << "x" << s.h;  // and not beside it
    }
    auto& pointer = tw::ui::PointerDispatcher::Of(engine());
    tw::GameObject& pause = Only("PauseGame");
    tw::ui::Rect r = tw::ui::ScreenRect(pause.Get<tw::ui::RectTransform>(), {1024, 768});
    // The pointer's y is flipped as well, and the rectangle is worked out anew for 1024x768, as a
    // position from another window size could miss the button.
    pointer.Move(r.center().x, 768 - r.center().y, 1024, 768);
    pointer.Button(0, true);
    pointer.Button(0, false);
    EXPECT_TRUE(Active("gamePauseScreen"));
    tw::test::CaptureUi(ui, "pause_1024x768", 1024, 768, sky);
    Only("gamePauseScreen").SetActive(false);
    Only("gameCompleteScreen").SetActive(true);
    // These last captures only draw the screens; no pixel of them is checked.
    tw::test::CaptureUi(ui, "complete_1280x720", 1280, 720, sky);
}

TEST_F(HudDrawTest, MouseHoldsFireAndSwitchesWeaponsThroughTheHudButtons) {
    Pacify();
    auto& pointer = tw::ui::PointerDispatcher::Of(engine());
    // Moves before changing the button state, so that press and release both land on the named
    // widget.
    auto pressAt = [&](const char* name, bool down) {
        tw::ui::Rect r = tw::ui::ScreenRect(Only(name).Get<tw::ui::RectTransform>(), {1280, 720});
        pointer.Move(r.center().x, 720 - r.center().y, 1280, 720);
        pointer.Button(0, down);
    };
    const int before = Weapons().currentWeapon().bulletsLeft;
    pressAt("fireButton01", true);
    Seconds(0.5);
    const int held = Weapons().currentWeapon().bulletsLeft;
    // A single shot would leave exactly before - 1, so the strict comparison needs at least two:
    // from 30 rounds, 29 fails and 28 passes.
    EXPECT_LT(held, before - 1);  // several shots while held
    pressAt("fireButton01", false);
    Seconds(0.5);
    EXPECT_EQ(Weapons().currentWeapon().bulletsLeft, held);  // and none after

    const int weapon = Weapons().currentWeaponIndex();
    // Press and release make one click. The index can change because SetUp stored a second gun.
    pressAt("NextWeapon", true);
    pressAt("NextWeapon", false);
    EXPECT_NE(Weapons().currentWeaponIndex(), weapon);
}

}  // namespace
