// Layout: rectangles from anchors, pivot, size and position; the canvas
// scaler; native sizes; best-fit text.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace tw;
using tw::test::UiTest;
using ui::Rect;
using ui::Vec2;

namespace {

// RectIn stretches the size over the anchor span and adds sizeDelta, then sets the pivot at its
// place between the anchors plus the position. For the top-right case, x is 100 + 800 - 10 - 60 =
// 830 and y is 50 + 400 - 10 - 20 = 420.
TEST(RectTransformLayout, RectInParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    // An origin away from zero and unequal sides, so a dropped parent offset or swapped axes would
    // change the results.
    const Rect parent{100, 50, 800, 400};
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}, {475, 225, 50, 50}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {250, 100}, {725, 325, 50, 50}},
        {"top-right anchor, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {60, 20}, {-10, -10}, {830, 420, 60, 20}},
        {"stretched with a 20 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {120, 70, 760, 360}},
        {"bottom strip, fixed height", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}, {100, 50, 800, 100}},
    };
    test::TestEngine t;
    t.Load("S", [](Engine& e) { e.CreateObject("W").AddComponent<ui::RectTransform>(); });
    auto& rt = t.engine.Find("W")->Get<ui::RectTransform>();
    // One component serves every case, so all five fields are set each turn and nothing carries
    // over from the case before.
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.position;
        EXPECT_EQ(rt.RectIn(parent), c.expected) << c.what;
    }
}

TEST_F(UiTest, CanvasRectComposesAncestorsUnderTheScaledCanvas) {
    auto& scaler = canvas->AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 800};
    scaler.matchWidthOrHeight = 1;
    GameObject& panel = Widget("Panel");
    // A margin of 100 on each side: 1280 x 800 becomes 1080 x 600, starting at (100, 100).
    panel.Get<ui::RectTransform>().Stretch(100);
    GameObject& plain = t.engine.CreateObject("Group", &panel);  // no layout of its own
    GameObject& close = Widget("Close", &plain);
    close.Get<ui::RectTransform>().SetFixed({50, 50}, {512, 250});

    // A 1920 x 1200 window is 1.5 x the reference height: 1280 x 800 units.
    Rect root = canvas->Get<ui::Canvas>().CanvasRectFor({1920, 1200});
    EXPECT_EQ(root, (Rect{0, 0, 1280, 800}));
    EXPECT_EQ(panel.Get<ui::RectTransform>().CanvasRect(root), (Rect{100, 100, 1080, 600}));
    // Group has no rectangle, so Close is placed within the panel, whose centre is (640, 400). The
    // offset moves the centre to (1152, 650), and half of 50 comes off each axis.
    EXPECT_EQ(close.Get<ui::RectTransform>().CanvasRect(root), (Rect{1127, 625, 50, 50}));
}

TEST(CanvasScaling, ScaleFactorFollowsModeAndMatch) {
    struct Case {
        const char* what;
        ui::ScaleMode mode;
        ui::ScreenMatchMode match;
        float weight;
        Vec2 screen;
        float expected;
    };
    using SM = ui::ScaleMode;
    using MM = ui::ScreenMatchMode;
    // Against the 800 x 800 reference, a 1600 x 600 screen gives ratios 2 and 0.75: expand takes
    // the smaller, shrink the larger. The log blend averages exponents, so ratios 2 and 0.5 cancel
    // out to 1, where a plain average would give 1.25. A screen of zero size falls back to 1.
    const Case cases[] = {
        {"constant", SM::ConstantPixelSize, MM::MatchWidthOrHeight, 0, {1600, 1600}, 1},
        {"width", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0, {1600, 600}, 2},
        {"height", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 1, {1600, 600}, 0.75f},
        {"log blend", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0.5f, {1600, 400}, 1},
        {"expand", SM::ScaleWithScreenSize, MM::Expand, 0, {1600, 600}, 0.75f},
        {"shrink", SM::ScaleWithScreenSize, MM::Shrink, 0, {1600, 600}, 2},
        {"no window yet", SM::ScaleWithScreenSize, MM::MatchWidthOrHeight, 0, {0, 0}, 1},
    };
    test::TestEngine t;
    t.Load("S", [](Engine& e) { e.CreateObject("C").AddComponent<ui::CanvasScaler>(); });
    auto& scaler = t.engine.Find("C")->Get<ui::CanvasScaler>();
    scaler.referenceResolution = {800, 800};
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.weight;
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.screen), c.expected) << c.what;
    }
}

// A sprite without a known size makes SetNativeSize return false and leave the rectangle alone.
TEST_F(UiTest, NativeSizeUsesTheKnownPictureSizeOnly) {
    ui::PictureSizes::Of(t.engine).Set("ak47", 256, 128);
    GameObject& icon = Widget("ItemIcon");
    auto& rt = icon.Get<ui::RectTransform>();
    // The anchors start apart so that success has to bring them together; left stretched, they
    // would add 500 to each side in the 1000 x 1000 parent below.
    rt.anchorMin = {0.5f, 0.5f};
    rt.anchorMax = {1, 1};
    rt.anchoredPosition = {5, 6};
    auto& image = icon.AddComponent<ui::Image>();

    const Vec2 sizeBefore = rt.sizeDelta;
    image.sprite = Sprite{"unknown"};
    EXPECT_FALSE(image.SetNativeSize());
    image.sprite = Sprite{};
    EXPECT_FALSE(image.SetNativeSize());
    EXPECT_EQ(rt.sizeDelta, sizeBefore);
    EXPECT_EQ(rt.anchorMax, Vec2(1, 1));

    image.sprite = Sprite{"ak47"};
    EXPECT_TRUE(image.SetNativeSize());
    // anchorMax has joined anchorMin at the centre and the position is kept: 500 + 5 - 128 = 377
    // and 500 + 6 - 64 = 442.
    EXPECT_EQ(rt.RectIn({0, 0, 1000, 1000}), (Rect{377, 442, 256, 128}));
}

TEST(TextBestFit, LargestFittingSizeWithinLimits) {
    test::TestEngine t;
    t.Load("S", [](Engine& e) { e.CreateObject("X").AddComponent<ui::Text>(); });
    auto& text = t.engine.Find("X")->Get<ui::Text>();
    EXPECT_EQ(text.font, "Arial.ttf");
    // One glyph, as wide and high as the font size.
    auto measure = [](int size) { return Vec2(static_cast<float>(size), static_cast<float>(size)); };
    text.fontSize = 14;
    EXPECT_EQ(text.DrawSize({50, 50}, measure), 14);  // best fit off
    text.bestFit = true;
    text.minSize = 10;
    text.maxSize = 40;
    // The shorter side decides: 34 would still fit the width of 50 but not the height of 33.
    EXPECT_EQ(text.DrawSize({50, 33}, measure), 33);
    EXPECT_EQ(text.DrawSize({500, 500}, measure), 40);
    // The minimum holds even where the text overflows its box.
    EXPECT_EQ(text.DrawSize({5, 5}, measure), 10);
}

}  // namespace
