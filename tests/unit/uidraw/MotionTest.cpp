// A widget's Transform after layout: drawn and hit where it moves, turns
// and scales it, composed down the tree; the loading screen's spinners turn
// on screen, and the shine sweeps inside its widget only.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "UiPixelTest.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "scenes/Effects.h"
#include "scenes/Scenes.h"

using namespace tw;
using tw::test::Pixels;
using tw::test::UiPixelTest;

namespace {

// A rectangle in canvas units (bottom left, y up) as an ink box (y from the top).
Pixels::Box InkOf(float x0, float y0, float x1, float y1, int height = 200) {
    return {static_cast<int>(x0), height - static_cast<int>(y1), static_cast<int>(x1) - 1,
            height - static_cast<int>(y0) - 1};
}

void ExpectBoxNear(const Pixels::Box& got, const Pixels::Box& want, const std::string& what) {
    EXPECT_NEAR(got.x0, want.x0, 1) << what;
    EXPECT_NEAR(got.x1, want.x1, 1) << what;
    EXPECT_NEAR(got.y0, want.y0, 1) << what;
    EXPECT_NEAR(got.y1, want.y1, 1) << what;
}

class UiMotion : public UiPixelTest {
protected:
    // A 100 x 20 bar laid out at x 110..210, y 90..110, its pivot at `pivot`.
    GameObject& Bar(ui::Vec2 pivot = {0.5f, 0.5f}, GameObject* parent = nullptr) {
        auto& img = Box("Bar", 0, 0, 100, 20, ui::Color::White(), parent);
        auto& rt = img.gameObject().Get<ui::RectTransform>();
        rt.pivot = pivot;
        rt.anchoredPosition = {110 + 100 * pivot.x, 90 + 20 * pivot.y};
        return img.gameObject();
    }

    void Click(ui::Vec2 at) {  // canvas units, y up
        auto& pointer = ui::PointerDispatcher::Of(t.engine);
        pointer.Move(at.x, kH - at.y, kW, kH);
        pointer.Button(0, true);
        pointer.Button(0, false);
    }
};

TEST_F(UiMotion, TheTransformMovesTurnsAndScalesAWidgetAboutItsPivot) {
    struct Case {
        const char* name;
        ui::Vec2 pivot;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        float x0, y0, x1, y1;  // where it is drawn, canvas units
    };
    const Case cases[] = {
        {"still", {0.5f, 0.5f}, {}, {}, {1, 1, 1}, 110, 90, 210, 110},
        {"offset", {0.5f, 0.5f}, {30, -20, 0}, {}, {1, 1, 1}, 140, 70, 240, 90},
        {"quarter_turn", {0.5f, 0.5f}, {}, Quat::AxisAngle({0, 0, 1}, 90), {1, 1, 1}, 150, 50, 170, 150},
        {"corner_pivot", {0, 0}, {}, Quat::AxisAngle({0, 0, 1}, 90), {1, 1, 1}, 90, 90, 110, 190},
        {"scaled", {0.5f, 0.5f}, {}, {}, {1.5f, 2, 1}, 85, 80, 235, 120},
        // About the up axis: narrowed by |cos|, the same whichever side faces us.
        {"60_about_up", {0.5f, 0.5f}, {}, Quat::AxisAngle({0, 1, 0}, 60), {1, 1, 1}, 135, 90, 185, 110},
        {"120_about_up", {0.5f, 0.5f}, {}, Quat::AxisAngle({0, 1, 0}, 120), {1, 1, 1}, 135, 90, 185, 110},
    };
    for (const Case& c : cases) {
        GameObject& bar = Bar(c.pivot);
        bar.transform().localPosition = c.position;
        bar.transform().localRotation = c.rotation;
        bar.transform().localScale = c.scale;
        ExpectBoxNear(Capture(std::string("motion_") + c.name).InkBox(), InkOf(c.x0, c.y0, c.x1, c.y1), c.name);
        bar.SetActive(false);
    }
}

TEST_F(UiMotion, AParentsTransformCarriesItsChildrenWithIt) {
    // The parent turns a quarter about its centre (160, 100); a child at its
    // right end, offset 10 further along the parent's x, ends up above.
    GameObject& parent = Widget("Parent", 160, 100, 100, 20);
    parent.Get<ui::RectTransform>().pivot = {0.5f, 0.5f};
    parent.transform().localRotation = Quat::AxisAngle({0, 0, 1}, 90);
    GameObject& child = Box("End", 80, 0, 20, 20, ui::Color::White(), &parent).gameObject();
    child.transform().localPosition = Vec3{10, 0, 0};
    ExpectBoxNear(Capture("motion_nested").InkBox(), InkOf(150, 140, 170, 160), "nested");
}

TEST_F(UiMotion, AMovedWidgetIsHitWhereItIsDrawnNotWhereItWasLaidOut) {
    struct Case {
        const char* name;
        Vec3 position;
        Quat rotation;
        ui::Vec2 drawn, laidOnly;  // a point on the drawn quad; one only on the laid-out rect
    };
    const Case cases[] = {
        {"turned", {}, Quat::AxisAngle({0, 0, 1}, 90), {160, 140}, {200, 100}},
        {"offset", {0, 60, 0}, {}, {160, 160}, {160, 100}},
        {"turned 45", {}, Quat::AxisAngle({0, 0, 1}, 45), {185, 125}, {205, 95}},
    };
    for (const Case& c : cases) {
        GameObject& bar = Bar();
        bar.transform().localPosition = c.position;
        bar.transform().localRotation = c.rotation;
        int presses = 0;
        bar.AddComponent<ui::Button>().onClick.AddListener([&] { ++presses; });
        Click(c.drawn);
        EXPECT_EQ(presses, 1) << c.name;
        Click(c.laidOnly);
        EXPECT_EQ(presses, 1) << c.name;
        bar.SetActive(false);
    }
}

TEST_F(UiMotion, TextTurnsWithItsWidget) {
    auto& text = Widget("Label", 60, 80, 200, 40).AddComponent<ui::Text>();
    text.text = "TARNWICK";
    text.fontSize = 30;
    text.color = ui::Color::White();
    text.gameObject().Get<ui::RectTransform>().pivot = {0.5f, 0.5f};
    text.gameObject().Get<ui::RectTransform>().anchoredPosition = {160, 100};
    const Pixels::Box flat = Capture("motion_text_flat").InkBox();
    text.transform().localRotation = Quat::AxisAngle({0, 0, 1}, 90);
    const Pixels::Box turned = Capture("motion_text_turned").InkBox();
    ASSERT_FALSE(flat.empty());
    ASSERT_FALSE(turned.empty());
    EXPECT_GT(flat.x1 - flat.x0, 2 * (flat.y1 - flat.y0));
    EXPECT_NEAR(turned.y1 - turned.y0, flat.x1 - flat.x0, 2);
    EXPECT_NEAR(turned.x1 - turned.x0, flat.y1 - flat.y0, 2);
}

// Pixels inside `r` (window pixels, bottom left) that differ between two frames.
int Changed(const Pixels& a, const Pixels& b, const ui::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(a.height - r.y - r.height); y < static_cast<int>(a.height - r.y); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                if (std::abs(a.At(x, y)[ch] - b.At(x, y)[ch]) > 40) {
                    ++n;
                    break;
                }
            }
        }
    }
    return n;
}

TEST_F(UiMotion, TheLoadingScreensSpinnersTurnOnScreen) {
    t.Load("Loading", [](Engine& e) { Scenes::BuildLoading(e); });
    auto rectOf = [&](const char* name) {
        GameObject* o = t.engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return ui::ScreenRect(o->Get<ui::RectTransform>(), {kW, kH});
    };
    t.engine.Find("Ring")->SetActive(false);  // it breathes beneath the spinner
    t.Frames(1);
    const Pixels before = Capture("loading_a");
    t.Frames(9);
    const Pixels after = Capture("loading_b");
    for (const char* name : {"Spinner", "GearLeft", "GearRight"}) {
        EXPECT_GT(Changed(before, after, rectOf(name)), 10) << name;
    }

    // The crosshair turns about the up axis at a quarter turn a second: 40
    // frames from the start it is seen at 60 degrees, half as wide (a mark
    // of 15 pixels here: a pixel either way).
    auto inkIn = [&](const Pixels& p, const ui::Rect& r) {
        Pixels::Box b{p.width, p.height, -1, -1};
        for (int y = static_cast<int>(p.height - r.y - r.height); y < static_cast<int>(p.height - r.y); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (!p.Ink(x, y, 40)) continue;
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            }
        }
        return b;
    };
    const ui::Rect mark = rectOf("Crosshair");
    const Pixels::Box square = inkIn(before, mark);
    t.Frames(30);
    const Pixels::Box narrowed = inkIn(Capture("loading_crosshair_60"), mark);
    ASSERT_FALSE(square.empty());
    ASSERT_FALSE(narrowed.empty());
    const float ratio = static_cast<float>(narrowed.x1 - narrowed.x0 + 1) / static_cast<float>(square.x1 - square.x0 + 1);
    EXPECT_NEAR(ratio, 0.5f, 0.15f) << narrowed.x1 - narrowed.x0 + 1 << " of " << square.x1 - square.x0 + 1;
    EXPECT_NEAR(narrowed.y1 - narrowed.y0, square.y1 - square.y0, 1);
}

TEST_F(UiMotion, TheShineSweepsAcrossItsWidgetAndIsSeenOnlyInsideIt) {
    // A black logo at x 60..260, y 70..130 on a black canvas: the pale strip
    // is all the ink there is.
    GameObject& logo = Box("Logo", 60, 70, 200, 60, {0, 0, 0, 1}).gameObject();
    Scenes::ui::AddShine(t.engine, logo, {200, 60});
    std::vector<int> centres;
    int outside = 0;
    for (int frame = 0; frame < 4 * 60; frame += 3) {
        t.Frames(3);
        const Pixels p = Capture("shine_" + std::to_string(frame));
        const int threshold = 25;
        outside += p.CountInk(0, 0, kW - 1, kH - 1, threshold) - p.CountInk(60, 70, 259, 129, threshold);
        const Pixels::Box ink = p.InkBox(threshold);
        if (!ink.empty()) centres.push_back((ink.x0 + ink.x1) / 2);
    }
    EXPECT_EQ(outside, 0);
    ASSERT_GT(centres.size(), 5u);
    const auto [lo, hi] = std::minmax_element(centres.begin(), centres.end());
    EXPECT_LT(*lo, 60 + 20);   // seen entering at the left edge
    EXPECT_GT(*hi, 260 - 20);  // and leaving at the right
}

}  // namespace
