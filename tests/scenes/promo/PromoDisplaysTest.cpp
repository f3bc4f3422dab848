// The full-screen ad and the more-games strip on a headless engine: the
// overlay's layout in both orientations, its links, the carousel's timing,
// the store links and the icon retry against a local content server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PictureBombs.h"
#include "PromoWorld.h"
#include "engine/core/BackgroundWait.h"
#include "platform/Background.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/MoreGameKeys.h"
#include "game/promo/MoreGames.h"
#include "platform/Links.h"
#include "platform/Pictures.h"
#include "platform/Log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::PromoWorld;

ui::RectTransform& Rect(GameObject& o) { return o.Get<ui::RectTransform>(); }

const std::string kPlaceholder = MoreGameKeys::DefaultValues::iconPlaceholder;

void Cache(PromoWorld& w, const std::string& name, const std::string& bytes) {
    fs::create_directories(w.dir.path());
    std::ofstream(w.File(name), std::ios::binary) << bytes;
}

struct DisplaysTest : ::testing::Test {
    // A run whose catalogue cannot be fetched: the displays show the cache.
    Engine& Run(ui::Vec2 screen, bool withStrip = true, std::uint64_t seed = 1) {
        w.server.Stop();
        w.screen = screen;
        Engine& e = w.StartRun(withStrip, seed);
        w.Settle();
        return e;
    }
    CrossPromotion& Ad() { return w.engine->Find("CrossPromotion")->Get<CrossPromotion>(); }
    PromoWorld w;
};

TEST_F(DisplaysTest, OverlayLayoutInLandscapeWithNothingCached) {
    Engine& e = Run({1280, 800});
    Ad().ShowAd();
    GameObject* root = e.Find("CanvasCrossPromotion");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->Get<ui::Canvas>().renderMode, ui::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(root->Get<ui::Canvas>().sortingOrder, 0);
    auto& scaler = root->Get<ui::CanvasScaler>();
    EXPECT_EQ(scaler.uiScaleMode, ui::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.referenceResolution, (ui::Vec2{1280, 800}));
    EXPECT_NE(root->GetComponent<ui::GraphicRaycaster>(), nullptr);

    ASSERT_EQ(root->childCount(), 2);
    GameObject& bg = root->GetChild(0);
    EXPECT_EQ(bg.name(), "FG_BG");
    EXPECT_EQ(Rect(bg).sizeDelta, (ui::Vec2{2500, 2500}));
    EXPECT_EQ(bg.Get<ui::Image>().color, (ui::Color{0, 0, 0, 0.6f}));
    EXPECT_TRUE(bg.Get<ui::Button>().onClick.bindings.empty());

    GameObject& fg = root->GetChild(1);
    EXPECT_EQ(fg.name(), "FG");
    EXPECT_EQ(Rect(fg).sizeDelta, (ui::Vec2{1024, 500}));
    EXPECT_EQ(Rect(fg).anchoredPosition, (ui::Vec2{0, 0}));
    EXPECT_TRUE(fg.Get<ui::Image>().sprite.empty()) << "the fallback holds no picture";

    GameObject& close = fg.Child("Close");
    EXPECT_EQ(Rect(close).sizeDelta, (ui::Vec2{50, 50}));
    EXPECT_EQ(Rect(close).anchoredPosition, (ui::Vec2{512, 250}));
    auto& x = close.Child("X").Get<ui::Text>();
    EXPECT_EQ(x.text, "X");
    EXPECT_EQ(x.font, "Arial.ttf");
    EXPECT_EQ(x.alignment, ui::TextAnchor::MiddleCenter);
    EXPECT_TRUE(x.bestFit);
    EXPECT_EQ(x.color, (ui::Color{0, 0, 0, 1}));
    EXPECT_EQ(Rect(close.Child("X")).sizeDelta, (ui::Vec2{50, 50}));

    // Nothing cached: the tap opens the developer page and removes the ad.
    EXPECT_TRUE(fg.Get<ui::Button>().Press());
    EXPECT_EQ(Links::LastOpened(e), test::kDeveloperPage);
    e.Step();
    EXPECT_EQ(e.Find("CanvasCrossPromotion"), nullptr);
}

TEST_F(DisplaysTest, PortraitShowsTheDrawnGamesPictureAndOpensItsLink) {
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string s = std::to_string(slot);
        Cache(w, "fg_p_" + s + ".jpg", test::MakePng(20 + slot, 40));
        w.prefs.SetString("GameAdAppUrl_" + s, "https://play.example/game" + s);
    }
    Engine& e = Run({800, 1280});
    // Draw until slot 2 comes up (the draw is the engine's seeded random).
    GameObject* fg = nullptr;
    for (int tries = 0; tries < 50; ++tries) {
        Ad().ShowAd();
        fg = Ad().featureGraphic.get();
        ASSERT_NE(fg, nullptr);
        if (e.prefs().GetString("FG_Ad_Url", "") == "https://play.example/game2") break;
        Ad().CloseAd();
        e.Step();
    }
    ASSERT_EQ(e.prefs().GetString("FG_Ad_Url", ""), "https://play.example/game2");
    w.Settle();  // the picture is decoded off the main thread
    EXPECT_EQ(e.Find("CanvasCrossPromotion")->Get<ui::CanvasScaler>().referenceResolution, (ui::Vec2{800, 1280}));
    EXPECT_EQ(Rect(*fg).sizeDelta, (ui::Vec2{500, 1024}));
    EXPECT_EQ(Rect(fg->Child("Close")).anchoredPosition, (ui::Vec2{250, 512}));
    const auto pic = Pictures::Of(e).Find(fg->Get<ui::Image>().sprite.name);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 22) << "fg_p_2.jpg";
    EXPECT_TRUE(fg->Get<ui::Button>().Press());
    EXPECT_EQ(Links::LastOpened(e), "https://play.example/game2");
    e.Step();
    EXPECT_EQ(e.Find("CanvasCrossPromotion"), nullptr);
}

TEST_F(DisplaysTest, RefusedPictureFallsBackToTheDeveloperPage) {
    for (int slot = 1; slot <= 3; ++slot) {
        Cache(w, "fg_l_" + std::to_string(slot) + ".jpg", test::PngHeaderOnly(5000, 5000));
        w.prefs.SetString("GameAdAppUrl_" + std::to_string(slot), "https://play.example/game");
    }
    Engine& e = Run({1280, 800});
    LogCapture log;
    Ad().ShowAd();
    w.Settle();
    EXPECT_TRUE(Ad().image->sprite.empty());
    EXPECT_EQ(e.prefs().GetString("FG_Ad_Url", ""), test::kDeveloperPage);
    EXPECT_TRUE(log.Contains("larger than 4096 x 4096"));
}

TEST_F(DisplaysTest, TwoOverlaysOneClose) {
    Engine& e = Run({1280, 800});
    auto& strip = *e.FindComponent<MoreGames>();
    strip.ShowAd();
    strip.ShowAd();
    EXPECT_EQ(e.FindAll("CanvasCrossPromotion").size(), 2u);
    strip.CloseAd();
    e.Step();
    EXPECT_EQ(e.FindAll("CanvasCrossPromotion").size(), 1u);
    // The close button of the one left removes it.
    EXPECT_TRUE(e.Find("CanvasCrossPromotion/FG/Close")->Get<ui::Button>().Press());
    e.Step();
    EXPECT_TRUE(e.FindAll("CanvasCrossPromotion").empty());
}

TEST_F(DisplaysTest, CarouselShowsEachIconInTurn) {
    Engine& e = Run({1280, 800});
    GameObject& strip = e.FindComponent<MoreGames>()->gameObject();
    auto shown = [&] {
        int active = -1, count = 0;
        for (int i = 0; i < strip.childCount(); ++i) {
            if (strip.GetChild(i).activeSelf()) {
                active = i;
                ++count;
            }
        }
        return count == 1 ? active : -1 - count;
    };
    const double start = e.time();
    auto until = [&](double t) {
        while (e.time() - start < t - 1e-6) e.Step();
    };
    const std::pair<double, int> steps[] = {{1.05, 0}, {3.95, 0}, {4.05, 1}, {7.05, 2}, {10.05, 0}, {13.05, 1}};
    for (const auto& [at, child] : steps) {
        until(at);
        EXPECT_EQ(shown(), child) << "at " << at << " s";
    }
}

TEST_F(DisplaysTest, StoreLinks) {
    w.prefs.SetString("GameAdAppUrl_1", "https://play.example/one");
    w.prefs.SetString("GameAdAppUrl_2", "javascript:alert(1)");
    Engine& e = Run({1280, 800});
    auto& strip = *e.FindComponent<MoreGames>();
    struct Case {
        int id;
        std::string opened;  // "" = nothing opened
        const char* log;
    };
    const Case cases[] = {
        {1, "https://play.example/one", "open link https://play.example/one"},
        {2, "", "refused to open a link"},
        {3, test::kDeveloperPage, "open link"},
        {4, "", nullptr},
        {0, "", nullptr},
    };
    for (const auto& c : cases) {
        const std::string before = Links::LastOpened(e);
        LogCapture log;
        if (c.id >= 1 && c.id <= 3) {
            // Through the tile's own button, as a tap runs it.
            GameObject& tile = strip.gameObject().GetChild(c.id - 1);
            tile.SetActive(true);
            EXPECT_TRUE(tile.Get<ui::Button>().Press());
        } else {
            strip.GoToGameStore(c.id);
        }
        if (c.opened.empty()) {
            EXPECT_EQ(Links::LastOpened(e), before) << c.id;
        } else {
            EXPECT_EQ(Links::LastOpened(e), c.opened) << c.id;
        }
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.id;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.id;
        }
    }
}

TEST_F(DisplaysTest, NoStoredLinkOpensNothingWithOneInfoLine) {
    Engine& e = Run({1280, 800});
    auto& strip = *e.FindComponent<MoreGames>();
    for (int id : {1, 2}) {
        LogCapture log;
        strip.GoToGameStore(id);
        EXPECT_EQ(Links::LastOpened(e), "") << id;
        ASSERT_EQ(log.lines().size(), 1u) << id;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    }
}

// A missing icon shows the fallback and, about 5 s later, all pictures are
// requested again whatever the stored version; once they are cached the
// retry stops.
TEST(IconRetryTest, MissingIconTriggersDownloadsAgainThenStops) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    w.prefs.SetInt("AdvertismentVersion", 3);  // this version was fetched before...
    Cache(w, "icon_1.jpg", test::MakePng(8, 8));
    Cache(w, "icon_2.jpg", "<html>not a picture</html>");  // ...but one icon is not a picture
    Cache(w, "icon_3.jpg", test::MakePng(8, 8));
    Engine& e = w.StartRun();
    w.Settle();
    auto& strip = *e.FindComponent<MoreGames>();
    EXPECT_EQ(w.PictureRequests(), 0);
    EXPECT_TRUE(strip.callForUpdate);
    EXPECT_EQ(strip.appIcon_1->sprite.name, "promo/icon_1.jpg");
    EXPECT_EQ(strip.appIcon_2->sprite.name, kPlaceholder);

    const double start = e.time();
    while (e.time() - start < 4.9) e.Step();
    EXPECT_EQ(w.PictureRequests(), 0) << "not before 5 s";
    while (e.time() - start < 5.1) e.Step();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 9);
    EXPECT_TRUE(e.Find("CheckForUpdate")->Get<CheckForUpdate>().downloadImageAgain);

    // The reload at the end of that update ran before the pictures came; the
    // next retry finds every icon and stops the cycle.
    while (e.time() - start < 10.2) e.Step();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 18);
    EXPECT_FALSE(strip.callForUpdate);
    EXPECT_EQ(strip.appIcon_2->sprite.name, "promo/icon_2.jpg");
    while (e.time() - start < 30) e.Step();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 18);
}

// A sub-screen hides the strip with the main screen: its retry and its
// carousel go on, as they do until the scene ends.
TEST(IconRetryTest, TheRetryAndTheCarouselGoOnWhileTheStripIsHidden) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    w.prefs.SetInt("AdvertismentVersion", 3);
    Cache(w, "icon_1.jpg", test::MakePng(8, 8));
    Cache(w, "icon_2.jpg", "<html>not a picture</html>");
    Cache(w, "icon_3.jpg", test::MakePng(8, 8));
    Engine& e = w.StartRun();
    w.Settle();
    auto& strip = *e.FindComponent<MoreGames>();
    GameObject& panel = *strip.gameObject().parent()->parent();  // hidden with its screen
    panel.SetActive(false);
    const int counter = strip.counter;
    const double start = e.time();
    while (e.time() - start < 5.1) e.Step();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 9) << "the retry went on while hidden";
    EXPECT_GE(strip.counter, counter + 1) << "the carousel went on while hidden";

    panel.SetActive(true);  // back on the main screen
    const int shownAgain = strip.counter;
    while (e.time() - start < 11.1) e.Step();
    EXPECT_EQ(strip.counter, (shownAgain + 2) % 3);
}

// A picture refused for its content is not fetched again in the run (the
// server would send the same bytes), while a missing one goes on being
// asked for at every retry.
TEST(IconRetryTest, ARefusedPictureIsNotFetchedAgainWhileAMissingOneIs) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    w.prefs.SetInt("AdvertismentVersion", 3);
    Cache(w, "icon_1.jpg", test::MakePng(8, 8));
    const std::string missing = "/img/game.two/icon.png", refused = "/img/game.three/icon.png";
    w.server.Status(missing, 404);
    w.server.Serve(refused, test::PngBomb(64, 64, 16));
    Engine& e = w.StartRun();
    w.Settle();
    auto& strip = *e.FindComponent<MoreGames>();
    LogCapture log;
    const double start = e.time();
    int refusedAt = -1;
    for (int retry = 1; retry <= 6; ++retry) {
        while (e.time() - start < 5.0 * retry + 0.2) e.Step();
        w.Settle();
        if (refusedAt < 0 && log.Contains("icon_3.jpg: picture refused")) refusedAt = w.server.Requests(refused);
    }
    ASSERT_GT(refusedAt, 0) << "the bomb was fetched and refused";
    EXPECT_LE(refusedAt, 2);
    EXPECT_EQ(w.server.Requests(refused), refusedAt) << "never fetched again once refused";
    EXPECT_GE(w.server.Requests(missing), 6) << "the missing icon is asked for at every retry";
    EXPECT_TRUE(log.Contains("Not downloaded again: the picture of " + w.server.Url(refused)));
    EXPECT_EQ(strip.appIcon_1->sprite.name, "promo/icon_1.jpg");
    EXPECT_EQ(strip.appIcon_3->sprite.name, kPlaceholder);
}

// The frame that reads a picture does not wait for its decode: a picture at
// the area limit shows the placeholder while it is decoded and appears on
// a later frame.
TEST(IconRetryTest, ABigPictureAppearsOnALaterFrameThePlaceholderUntilThen) {
    PromoWorld w;
    w.server.Stop();
    Cache(w, "icon_1.jpg", test::CompressedPng(4096, 4096, 0x3080c0ffu));
    Engine& e = w.StartRun();
    e.Step();  // the strip starts and reads its icons
    auto& strip = *e.FindComponent<MoreGames>();
    EXPECT_EQ(strip.appIcon_1->sprite.name, kPlaceholder);
    EXPECT_GT(Background::Busy(e), 0);
    EXPECT_FALSE(WaitForBackground(e, std::chrono::milliseconds(0))) << "the frame returned while decoding went on";
    w.Settle();
    EXPECT_EQ(strip.appIcon_1->sprite.name, "promo/icon_1.jpg");
    EXPECT_EQ(strip.appIcon_1->color, ui::Color::White());
    const auto pic = Pictures::Of(e).Find("promo/icon_1.jpg");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 4096);
    EXPECT_EQ(pic->rgba.at(4 * (4096 * 2048 + 17) + 2), 0xc0);
}

TEST(IconRetryTest, NoCheckForUpdateStopsTheRetry) {
    PromoWorld w;
    w.server.Stop();
    Engine& e = w.StartRun();
    w.Settle();
    e.Destroy(*e.Find("CheckForUpdate"));
    LogCapture log;
    const double start = e.time();
    while (e.time() - start < 11) e.Step();
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.text.find("no object named \"CheckForUpdate\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tw
