// The full-screen ad and the strip as drawn: the feature picture fills its
// frame over the dimmed backdrop once it is decoded (a dim tile until
// then), the close button sits on its top-right corner, and a slot with no
// icon shows the placeholder icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GlTestContext.h"
#include "PromoWorld.h"
#include "UiPixels.h"
#include "engine/render/ui/UiRenderer.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/MoreGames.h"

namespace tw {
namespace {

TEST(PromoDrawTest, OverlayOverTheScene) {
    test::PromoWorld w;
    std::filesystem::create_directories(w.dir.path());
    for (int slot = 1; slot <= 3; ++slot) {
        std::ofstream(w.File("fg_l_" + std::to_string(slot) + ".jpg"), std::ios::binary)
            << test::MakePng(64, 32, 0xd02020ffu);
    }
    w.server.Stop();
    Engine& e = w.StartRun();
    w.Settle();
    test::GlTestContext gl(1280, 800);
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    render::UiRenderer ui(e, std::filesystem::path(TW_SOURCE_DIR) / "assets");

    e.Find("CrossPromotion")->Get<CrossPromotion>().ShowAd();
    // The frame that shows the ad does not wait for its picture.
    const test::Pixels waiting = test::CaptureUi(ui, "promo_overlay_waiting", 1280, 800, {1, 1, 1});
    EXPECT_LT(waiting.At(640, 400)[0], 90) << "the dim tile until the picture is decoded";
    w.Settle();
    const test::Pixels p = test::CaptureUi(ui, "promo_overlay_1280x800", 1280, 800, {1, 1, 1});
    // The picture fills FG (1024 x 500 around the centre).
    for (auto [x, y] : {std::pair{640, 400}, std::pair{200, 200}, std::pair{1080, 600}}) {
        const auto* px = p.At(x, y);
        EXPECT_GT(px[0], 180) << x << "," << y;
        EXPECT_LT(px[1], 80) << x << "," << y;
    }
    // Outside it the white scene shows through the black at 0.6.
    const auto* corner = p.At(40, 40);
    EXPECT_NEAR(corner[0], 102, 12);
    EXPECT_NEAR(corner[2], 102, 12);
    // The close button, light with a dark "X", centred on FG's top-right corner.
    int dark = 0, light = 0;
    for (int y = 130; y < 170; ++y) {
        for (int x = 1132; x < 1172; ++x) {
            const auto* px = p.At(x, y);
            (px[0] < 90 && px[1] < 90 ? dark : light) += 1;
        }
    }
    EXPECT_GT(light, 600);
    EXPECT_GT(dark, 20);
}

TEST(PromoDrawTest, EmptySlotShowsThePlaceholderIcon) {
    test::PromoWorld w;
    w.server.Stop();
    Engine& e = w.StartRun();
    w.Settle();
    test::GlTestContext gl(1280, 800);
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    render::UiRenderer ui(e, std::filesystem::path(TW_SOURCE_DIR) / "assets");
    auto& strip = *e.FindComponent<MoreGames>();
    strip.UpdateMoreGameIcon();
    const test::Pixels p = test::CaptureUi(ui, "promo_strip_empty", 1280, 800);
    // The strip sits at (500, -250) from the centre, its tile 224 left of
    // that: a drawn icon, a light pad on a dark card, not one flat grey.
    const int cx = 640 + 500 - 224, cy = 400 + 250;
    int light = 0, dark = 0;
    for (int y = cy - 36; y < cy + 36; ++y) {
        for (int x = cx - 36; x < cx + 36; ++x) {
            const auto* px = p.At(x, y);
            const int sum = px[0] + px[1] + px[2];
            light += sum > 540;
            dark += sum < 200;
        }
    }
    EXPECT_GT(light, 400) << "the pad";
    EXPECT_GT(dark, 1500) << "the card";
}

}  // namespace
}  // namespace tw
