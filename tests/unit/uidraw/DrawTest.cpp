// What the UI renderer puts on screen: text where its rectangle is, fill
// amounts, tints and sprites, clipping by RectMask, state tints, and the
// canvas scaler keeping corner widgets in their corners.
#include <cmath>

#include "UiPixelTest.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "platform/Pictures.h"

using namespace tw;
using tw::test::Pixels;
using tw::test::UiPixelTest;

namespace {

TEST_F(UiPixelTest, TextHasInkInsideItsRectAlignedAsAskedAndNoneOutside) {
    struct Case {
        ui::TextAnchor anchor;
        bool left, right, top, bottom;  // which sides the ink hugs
    };
    const Case cases[] = {
        {ui::TextAnchor::UpperLeft, true, false, true, false},
        {ui::TextAnchor::MiddleCenter, false, false, false, false},
        {ui::TextAnchor::LowerRight, false, true, false, true},
    };
    // Rect from x 40..280, y (from the top) 40..160.
    auto& text = Widget("Label", 40, 40, 240, 120).AddComponent<ui::Text>();
    text.text = "Kill 7 More";
    text.fontSize = 24;
    text.color = ui::Color::White();
    for (const Case& c : cases) {
        text.alignment = c.anchor;
        Pixels p = Capture("text_" + std::to_string(static_cast<int>(c.anchor)));
        Pixels::Box ink = p.InkBox();
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.x0, 40);
        EXPECT_LE(ink.x1, 279);
        EXPECT_GE(ink.y0, 40);
        EXPECT_LE(ink.y1, 159);
        // A 24-pixel line: cap height around 17 px, width well over 100.
        EXPECT_GT(ink.x1 - ink.x0, 100);
        EXPECT_GT(ink.y1 - ink.y0, 14);
        EXPECT_LT(ink.y1 - ink.y0, 30);
        const int inset = 8;
        EXPECT_EQ(ink.x0 - 40 < inset, c.left) << static_cast<int>(c.anchor);
        EXPECT_EQ(279 - ink.x1 < inset, c.right) << static_cast<int>(c.anchor);
        EXPECT_EQ(ink.y0 - 40 < inset, c.top) << static_cast<int>(c.anchor);
        EXPECT_EQ(159 - ink.y1 < inset, c.bottom) << static_cast<int>(c.anchor);
        if (!c.left && !c.right) {
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 160, 4);
        }
    }
}

TEST_F(UiPixelTest, LongTextWrapsInsideItsWidthAndBestFitShrinksItToFit) {
    auto& text = Widget("Label", 20, 20, 120, 160).AddComponent<ui::Text>();
    text.text = "Watch a video to fight on with ninety more seconds";
    text.fontSize = 20;
    text.color = ui::Color::White();
    Pixels wrapped = Capture("text_wrapped");
    Pixels::Box ink = wrapped.InkBox();
    EXPECT_GE(ink.x0, 20);
    EXPECT_LE(ink.x1, 139);
    EXPECT_GT(ink.y1 - ink.y0, 3 * 20);  // several lines

    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 60;
    text.wrap = false;
    text.text = "00:00";
    Pixels fitted = Capture("text_bestfit");
    ink = fitted.InkBox();
    EXPECT_GE(ink.x0, 20);
    EXPECT_LE(ink.x1, 139);
    EXPECT_GT(ink.x1 - ink.x0, 100);  // grown to the width, not left at 20
}

TEST_F(UiPixelTest, FillAmountDrawsThePartAsked) {
    struct Case {
        ui::FillMethod method;
        int origin;
        // Expected ink in the four quadrants of the box: TL, TR, BL, BR.
        bool tl, tr, bl, br;
    };
    const Case cases[] = {
        {ui::FillMethod::Horizontal, 0, true, false, true, false},
        {ui::FillMethod::Horizontal, 1, false, true, false, true},
        {ui::FillMethod::Vertical, 0, false, false, true, true},
        {ui::FillMethod::Vertical, 1, true, true, false, false},
    };
    // Box x 60..259, y from the top 50..149.
    auto& img = Box("Bar", 60, 50, 200, 100, {0.9f, 0.2f, 0.2f, 1});
    img.type = ui::ImageType::Filled;
    img.SetFillAmount(0.5f);
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        Pixels p = Capture("fill");
        const int inkTotal = p.CountInk(0, 0, kW - 1, kH - 1);
        EXPECT_NEAR(inkTotal, 200 * 100 / 2, 200) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(p.Ink(110, 75), c.tl);
        EXPECT_EQ(p.Ink(210, 75), c.tr);
        EXPECT_EQ(p.Ink(110, 125), c.bl);
        EXPECT_EQ(p.Ink(210, 125), c.br);
    }
    // Radial: a quarter from the origin, turning either way.
    struct Radial {
        int origin;
        bool clockwise;
        bool tl, tr, bl, br;
    };
    img.fillMethod = ui::FillMethod::Radial360;
    img.SetFillAmount(0.25f);
    for (Radial c : {Radial{2, true, false, true, false, false}, Radial{0, true, false, false, true, false},
                     Radial{0, false, false, false, false, true}, Radial{3, true, true, false, false, false}}) {
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        Pixels p = Capture("fill_radial");
        EXPECT_EQ(p.Ink(110, 75), c.tl) << c.origin << c.clockwise;
        EXPECT_EQ(p.Ink(210, 75), c.tr) << c.origin << c.clockwise;
        EXPECT_EQ(p.Ink(110, 125), c.bl) << c.origin << c.clockwise;
        EXPECT_EQ(p.Ink(210, 125), c.br) << c.origin << c.clockwise;
        EXPECT_NEAR(p.CountInk(0, 0, kW - 1, kH - 1), 200 * 100 / 4, 300);
    }
    img.SetFillAmount(0.75f);  // three quarters from the top, clockwise: all but the top left
    img.fillOrigin = 2;
    img.fillClockwise = true;
    Pixels most = Capture("fill_radial_most");
    EXPECT_FALSE(most.Ink(110, 75));
    EXPECT_TRUE(most.Ink(210, 75) && most.Ink(110, 125) && most.Ink(210, 125));
    img.SetFillAmount(0);
    EXPECT_TRUE(Capture("fill_none").InkBox().empty());
}

TEST_F(UiPixelTest, SpritesAreTintedAndReuploadedWhenTheirPicturesChange) {
    auto& img = Box("Icon", 100, 50, 40, 40, {1, 1, 1, 1});
    img.sprite = Sprite{"icon"};
    // No pixels yet: a plain rectangle of the colour.
    img.color = {0.2f, 0.4f, 1.0f, 1};
    const Pixels none = Capture("sprite_none");
    const std::uint8_t* px = none.At(120, 130);
    EXPECT_NEAR(px[0], 51, 2);
    EXPECT_NEAR(px[2], 255, 2);

    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> v;
        for (int i = 0; i < 4 * 4; ++i) v.insert(v.end(), {r, g, b, 255});
        return v;
    };
    ASSERT_TRUE(Pictures::Of(t.engine).Set(t.engine, "icon", 4, 4, solid(255, 255, 0)));
    img.color = {1, 0.5f, 1, 1};  // tint halves the green
    const Pixels yellow = Capture("sprite_yellow");
    px = yellow.At(120, 130);
    EXPECT_NEAR(px[0], 255, 2);
    EXPECT_NEAR(px[1], 128, 3);
    EXPECT_NEAR(px[2], 0, 2);

    ASSERT_TRUE(Pictures::Of(t.engine).Set(t.engine, "icon", 4, 4, solid(0, 255, 255)));
    const Pixels cyan = Capture("sprite_cyan");
    px = cyan.At(120, 130);
    EXPECT_NEAR(px[0], 0, 2);
    EXPECT_NEAR(px[2], 255, 2);
}

TEST_F(UiPixelTest, ScaledSpriteEdgesBlendWithoutADarkFringe) {
    // Opaque white on the left, fully transparent black on the right.
    std::vector<std::uint8_t> half;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) half.insert(half.end(), 4, x < 2 ? std::uint8_t{255} : std::uint8_t{0});
    }
    ASSERT_TRUE(Pictures::Of(t.engine).Set(t.engine, "half", 4, 4, std::move(half)));
    Box("Edge", 60, 50, 200, 100, ui::Color::White()).sprite = Sprite{"half"};
    Pixels p = Capture("fringe", kW, kH, {0.5f, 0.5f, 0.5f});
    int darkest = 255;
    for (int x = 60; x < 260; ++x) darkest = std::min(darkest, int{p.At(x, 100)[0]});
    EXPECT_GE(darkest, 126);  // never below the grey behind it
    EXPECT_EQ(p.At(70, 100)[0], 255);
}

TEST_F(UiPixelTest, PreserveAspectLettersAWidePictureIntoItsBox) {
    std::vector<std::uint8_t> wide(8 * 2 * 4, 255);
    ASSERT_TRUE(Pictures::Of(t.engine).Set(t.engine, "wide", 8, 2, std::move(wide)));
    auto& img = Box("Banner", 60, 20, 200, 160, ui::Color::White());
    img.sprite = Sprite{"wide"};
    img.preserveAspect = true;
    Pixels::Box ink = Capture("aspect").InkBox();
    EXPECT_EQ(ink.x0, 60);
    EXPECT_EQ(ink.x1, 259);
    EXPECT_NEAR(ink.y1 - ink.y0 + 1, 50, 1);  // 200 wide at 4:1
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 100, 1);
}

TEST_F(UiPixelTest, RectMaskClipsDescendantsAndTheirHits) {
    GameObject& viewport = Widget("Viewport", 100, 50, 100, 100);
    viewport.AddComponent<ui::RectMask>();
    auto& row = Box("Row", -50, 20, 300, 40, ui::Color::White(), &viewport);
    Pixels::Box ink = Capture("mask").InkBox();
    EXPECT_EQ(ink.x0, 100);
    EXPECT_EQ(ink.x1, 199);

    // The hidden part of the row takes no clicks.
    int presses = 0;
    auto& button = row.gameObject().AddComponent<ui::Button>();
    button.onClick.AddListener([&] { ++presses; });
    auto& pointer = ui::PointerDispatcher::Of(t.engine);
    for (float x : {80.0f, 150.0f}) {
        pointer.Move(x, 200 - 90, kW, kH);
        pointer.Button(0, true);
        pointer.Button(0, false);
    }
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPixelTest, ButtonsShowPressedAndDisabledTints) {
    auto& img = Box("Fire", 100, 50, 100, 100, ui::Color::White());
    auto& button = img.gameObject().AddComponent<ui::Button>();
    auto& pointer = ui::PointerDispatcher::Of(t.engine);
    auto centre = [&] { return int{Capture("button").At(150, 100)[0]}; };
    EXPECT_EQ(centre(), 255);
    pointer.Move(150, 100, kW, kH);
    pointer.Button(0, true);
    EXPECT_NEAR(centre(), 199, 2);  // the pressed tint
    pointer.Button(0, false);
    EXPECT_NEAR(centre(), 245, 2);  // hovered
    button.interactable = false;
    EXPECT_NEAR(centre(), 100, 3);  // 0.78 at half alpha over black
}

TEST_F(UiPixelTest, ScalerKeepsCornerWidgetsInTheirCornersAtEveryAspect) {
    // The reference layout: a 1280 x 800 canvas with a 100-unit square in
    // its top right corner and one at its centre.
    GameObject* scaled = nullptr;
    t.Load("Scaled", [&](Engine& e) {
        scaled = &MakeCanvas(e, "Canvas");
        auto& scaler = scaled->AddComponent<ui::CanvasScaler>();
        scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280, 800};
        scaler.screenMatchMode = ui::ScreenMatchMode::Expand;
    });
    canvas = scaled;
    GameObject& corner = Widget("Corner", 0, 0, 100, 100);
    auto& rt = corner.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.anchoredPosition = {-10, -10};
    corner.AddComponent<ui::Image>().color = {0, 1, 0, 1};
    GameObject& middle = Widget("Middle", 0, 0, 600, 700);
    auto& mrt = middle.Get<ui::RectTransform>();
    mrt.anchorMin = mrt.anchorMax = mrt.pivot = {0.5f, 0.5f};

    struct Case {
        int w, h;
    };
    for (Case c : {Case{320, 180}, Case{320, 200}, Case{264, 198}}) {
        const float scale = std::min(c.w / 1280.0f, c.h / 800.0f);
        ui::Rect r = ui::ScreenRect(rt, {static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_NEAR(r.x + r.width, c.w - 10 * scale, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y + r.height, c.h - 10 * scale, 0.01f);
        EXPECT_NEAR(r.width, 100 * scale, 0.01f);
        // The centred panel fits inside the window at every aspect.
        ui::Rect m = ui::ScreenRect(mrt, {static_cast<float>(c.w), static_cast<float>(c.h)});
        EXPECT_GE(m.x, 0);
        EXPECT_GE(m.y, 0);
        EXPECT_LE(m.x + m.width, c.w);
        EXPECT_LE(m.y + m.height, c.h);

        // Drawn into the bottom left of the test's framebuffer at that size.
        middle.SetActive(false);
        Pixels p = Capture("scaler_" + std::to_string(c.w) + "x" + std::to_string(c.h), c.w, c.h);
        middle.SetActive(true);
        const int inset = static_cast<int>(std::ceil(10 * scale)) + 2;
        EXPECT_EQ(p.At(c.w - inset, inset)[1], 255) << c.w << "x" << c.h;
        EXPECT_EQ(p.At(c.w - inset - static_cast<int>(100 * scale), inset)[1], 0);
        EXPECT_EQ(p.At(c.w / 2, c.h / 2)[1], 0);
    }
}

TEST_F(UiPixelTest, HigherSortingOrderDrawsOnTopInFewDrawCalls) {
    GameObject& top = MakeCanvas(t.engine, "Overlay", 5);
    Box("Over", 100, 50, 100, 100, {0, 0, 1, 1}, &top);
    Box("Under", 100, 50, 100, 100, {1, 0, 0, 1});
    for (int i = 0; i < 20; ++i) {
        auto& label = Widget("L" + std::to_string(i), 10, static_cast<float>(10 * i), 80, 10).AddComponent<ui::Text>();
        label.text = "row";
        label.fontSize = 9;
    }
    const Pixels order = Capture("order");
    const std::uint8_t* px = order.At(150, 100);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[0], 0);
    // The twenty labels share one batch; the plain boxes under and over them
    // are drawn by the program that samples nothing.
    EXPECT_EQ(ui->lastDrawCalls(), 3);
}

}  // namespace

namespace {

TEST_F(UiPixelTest, SliderAndToggleShowTheirValues) {
    // Slider across x 40..239 at y (from the top) 40..59; a toggle below.
    auto& slider = Widget("Volume", 40, 140, 200, 20).AddComponent<ui::Slider>();
    auto& toggle = Widget("Sound", 40, 60, 30, 30).AddComponent<ui::Toggle>();
    auto filledTo = [](const Pixels& p) {  // the fill is the warm colour along the track
        int last = -1;
        for (int x = 0; x < p.width; ++x) {
            const auto* px = p.At(x, 50);
            if (px[0] > 200 && px[1] > 120 && px[1] < 220 && px[2] < 100) last = x;
        }
        return last;
    };
    slider.SetValue(0.25f);
    Pixels quarter = Capture("slider_quarter");
    slider.SetValue(0.75f);
    Pixels most = Capture("slider_most");
    EXPECT_NEAR(filledTo(quarter), 40 + 50 - 10, 2);  // up to the knob's left edge
    EXPECT_NEAR(filledTo(most), 40 + 150 - 10, 2);
    // The toggle's mark: the centre of its box is lit only while on.
    const auto* on = most.At(55, 125);
    EXPECT_GT(on[1], 150);
    toggle.SetIsOn(false);
    EXPECT_LT(Capture("toggle_off").At(55, 125)[1], 60);
}

TEST_F(UiPixelTest, LinesShareABaselineWhateverTheirLetters) {
    // Two labels side by side, one with descenders, one with caps only: the
    // bottom of the caps sits on the same row in both.
    auto label = [&](const char* name, float x, const char* s) {
        auto& text = Widget(name, x, 60, 140, 60).AddComponent<ui::Text>();
        text.text = s;
        text.fontSize = 30;
        text.color = ui::Color::White();
        text.alignment = ui::TextAnchor::MiddleLeft;
    };
    label("Caps", 10, "HELL");
    label("Mixed", 170, "Hgjpy");
    Pixels p = Capture("baseline");
    auto lowestInk = [&](int x0, int x1) {
        for (int y = p.height - 1; y >= 0; --y)
            if (p.CountInk(x0, y, x1, y) > 0) return y;
        return -1;
    };
    // The "H" of each label: its bottom row is the baseline.
    const int capsBase = lowestInk(10, 30);
    const int mixedBase = lowestInk(170, 190);
    EXPECT_EQ(capsBase, mixedBase);
    EXPECT_GT(lowestInk(190, 300), mixedBase + 3);  // descenders hang below it
}

}  // namespace

namespace {

TEST_F(UiPixelTest, ShadowDrawsTheTextAgainOffsetAndBeneath) {
    auto& text = Widget("Count", 40, 60, 240, 80).AddComponent<ui::Text>();
    text.text = "I";
    text.fontSize = 60;
    text.color = {1, 1, 1, 1};
    text.alignment = ui::TextAnchor::MiddleCenter;
    Pixels plain = Capture("shadow_none");
    auto& shadow = text.gameObject().AddComponent<ui::Shadow>();
    shadow.effectColor = {1, 0, 0, 1};
    shadow.effectDistance = {6, -6};
    Pixels shaded = Capture("shadow");
    Pixels::Box stem = plain.InkBox();
    ASSERT_FALSE(stem.empty());
    const int midY = (stem.y0 + stem.y1) / 2;
    // The stem itself stays white: the text is on top of its shadow.
    const auto* top = shaded.At((stem.x0 + stem.x1) / 2, midY);
    EXPECT_GT(top[1], 200);
    // Right of the stem and lower: the shadow's red.
    const auto* beside = shaded.At(stem.x1 + 3, midY + 6);
    EXPECT_GT(beside[0], 200);
    EXPECT_LT(beside[1], 60);
    EXPECT_FALSE(plain.Ink(stem.x1 + 3, midY + 6));
}

}  // namespace

namespace {

// The renderer blends a full-screen flash in its last pass instead of
// drawing it: only a plain unclipped quad over the whole screen beneath
// everything else qualifies.
TEST_F(UiPixelTest, OnlyAFullScreenPlainQuadUnderEverythingIsTakenAsATint) {
    struct Case {
        const char* name;
        float x, y, w, h;
        bool boxUnder;  // another box drawn before it
        bool taken;
    };
    const Case cases[] = {
        {"whole screen", 0, 0, kW, kH, false, true},
        {"larger than the screen", -10, -10, kW + 20, kH + 20, false, true},
        {"one pixel short", 0, 0, kW - 1, kH, false, false},
        {"over another box", 0, 0, kW, kH, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = &MakeCanvas(t.engine, std::string("Flash ") + c.name, 1);
        if (c.boxUnder) Box("Under", 10, 10, 20, 20, {0, 1, 0, 1}, root);
        Box("Flash", c.x, c.y, c.w, c.h, {1, 0, 0, 0.5f}, root);
        Box("Label", 100, 50, 10, 10, {0, 0, 1, 1}, root);
        ui->Gather(kW, kH);
        float tint[4] = {-1, -1, -1, -1};
        EXPECT_EQ(ui->TakeScreenTint(tint), c.taken);
        if (c.taken) {
            EXPECT_NEAR(tint[0], 0.5f, 0.01f);  // premultiplied
            EXPECT_NEAR(tint[1], 0.0f, 0.01f);
            EXPECT_NEAR(tint[3], 0.5f, 0.01f);
            EXPECT_FALSE(ui->TakeScreenTint(tint));  // once: the label is not a flash
        }
        ui->Submit(kW, kH);
        EXPECT_EQ(ui->lastDrawCalls(), 1);  // the plain boxes left share one batch
        t.engine.Destroy(*root);
        t.engine.RunFrames(1);
    }
}

}  // namespace
