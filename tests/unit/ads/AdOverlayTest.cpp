// The ads as a player meets them: full-screen ones drawn over the scene,
// closed by their own controls, a pointer or the back key, and taking every
// press while they are up; the banner kept clear of the scene's controls.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "AdsFixture.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "kits/ads/AdOverlay.h"
#include "platform/AppFacts.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Ads.h"
#include "platform/Input.h"
#include "platform/Links.h"
#include "platform/ObjectNames.h"
#include "platform/Ui.h"

using namespace tw;
using namespace tw::ads;
using tw::ui::Rect;

namespace {

constexpr float kW = 1280, kH = 800;  // the overlay's own layout, one unit a pixel

// A full-screen button of the scene beneath, and what the game hears.
struct Beneath final : Behaviour<Beneath> {
    int backs = 0;
    void Update() override {
        if (Input::Of(engine()).BackPressed()) ++backs;
    }
};

struct AdOverlayTest : ::testing::Test {
    void SetUp() override {
        a.t.Load("S", [this](Engine& e) {
            auto& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::GraphicRaycaster>();
            auto& b = e.CreateObject("Beneath", &canvas);
            b.AddComponent<ui::RectTransform>().Stretch();
            b.AddComponent<ui::Image>();
            b.AddComponent<ui::Button>().onClick.AddListener([this] { ++pressedBeneath; });
            beneath = &b.AddComponent<Beneath>();
        });
        Package().Initialize();
        a.t.Seconds(2.5);  // both networks loaded
    }
    Engine& engine() { return a.t.engine; }
    GameObject* Shown(const char* name) {
        GameObject* o = engine().Find(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    std::string TextOf(const char* path) { return engine().Find(path)->Get<ui::Text>().text; }
    // A click at window pixels (x, y), between frames.
    void Click(float x, float y) {
        auto& p = ui::PointerDispatcher::Of(engine());
        p.Move(x, y, kW, kH);
        p.Button(0, true);
        p.Button(0, false);
        a.t.Frames(1);
    }
    void ClickCentre() { Click(kW / 2, kH / 2); }
    void ClickClose() { Click(kW / 2 + 525, kH / 2 - 365); }
    void Back() {
        Input::Of(engine()).PressKey(Key::Back);
        a.t.Frames(1);
    }

    adstest::AdsEngine a;
    Beneath* beneath = nullptr;
    int pressedBeneath = 0;
};

TEST_F(AdOverlayTest, AnInterstitialIsDrawnOverTheSceneAndClosesByItsControlOnlyAfterTheCountdown) {
    int closed = 0;
    Package().ShowInterstitial([&] { ++closed; });
    ASSERT_NE(Shown(names::kAdOverlay), nullptr);
    EXPECT_EQ(TextOf("AdOverlay/AdCloseCountdown/Text"), "Close in 3");
    EXPECT_EQ(Shown(names::kAdClose), nullptr);
    EXPECT_NE(Shown("AdDrawnPanel"), nullptr);  // no house ad: the drawn panel

    a.t.Seconds(2);
    EXPECT_EQ(TextOf("AdOverlay/AdCloseCountdown/Text"), "Close in 1");
    ClickClose();  // where the control will be: too early
    Back();
    ClickCentre();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(control::CurrentAd(), "interstitial");

    a.t.Seconds(1);
    ASSERT_NE(Shown(names::kAdClose), nullptr);
    EXPECT_EQ(Shown("AdCloseCountdown"), nullptr);
    ClickClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(control::CurrentAd(), "none");
    EXPECT_EQ(Shown(names::kAdOverlay), nullptr);
    a.t.Frames(2);
    EXPECT_EQ(pressedBeneath, 0);  // nothing reached the scene under the ad
    EXPECT_EQ(beneath->backs, 0);
    ClickCentre();
    EXPECT_EQ(pressedBeneath, 1);  // and the scene hears presses again
}

TEST_F(AdOverlayTest, TheBackKeyThatClosesAnInterstitialIsSpentOnIt) {
    int closed = 0;
    Package().ShowInterstitial([&] { ++closed; });
    a.t.Seconds(3);
    Back();
    EXPECT_EQ(closed, 1);
    a.t.Frames(3);
    EXPECT_EQ(beneath->backs, 0);  // no pause or back in the game behind it
}

TEST_F(AdOverlayTest, AVideoClosedEarlyAsksAndOnlyOneWatchedToItsEndPays) {
    std::vector<bool> results;
    Package().ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    a.t.Seconds(5);
    EXPECT_EQ(TextOf("AdOverlay/AdRewarded/AdSecondsLeft"), "Reward in 10 s");
    EXPECT_NEAR(engine().Find("AdProgress")->Get<ui::Image>().fillAmount(), 5.0f / 15, 0.01f);

    ClickClose();
    ASSERT_NE(Shown(names::kAdKeepWatching), nullptr);
    EXPECT_TRUE(Package().CurrentOverlay().askingToGiveUp);
    a.t.Seconds(30);  // the video waits while it asks
    EXPECT_EQ(control::CurrentAd(), "rewarded");
    Back();  // back out of the question: keep watching
    EXPECT_EQ(Shown(names::kAdKeepWatching), nullptr);
    a.t.Seconds(9.9);
    EXPECT_TRUE(results.empty());
    a.t.Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{true});

    Package().ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    Back();
    EXPECT_NE(Shown(names::kAdGiveUp), nullptr);
    engine().Find(names::kAdGiveUp)->Get<ui::Button>().Press();  // a tap
    a.t.Frames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine().suspended());
    EXPECT_EQ(pressedBeneath, 0);
}

TEST_F(AdOverlayTest, AHouseAdShowsItsPictureAndOpensItsLinkWithTheAdStillUp) {
    Package().SetHouseAds([] { return std::optional<HouseAd>(HouseAd{"fg_l_2.jpg", "https://example.com/game2"}); });
    Package().ShowInterstitial([] {});
    ASSERT_NE(Shown(names::kAdHouse), nullptr);
    EXPECT_EQ(engine().Find(names::kAdHouse)->Get<ui::Image>().sprite.name, "fg_l_2.jpg");
    EXPECT_EQ(Shown("AdDrawnPanel"), nullptr);
    ClickCentre();
    EXPECT_EQ(Links::LastOpened(engine()), "https://example.com/game2");
    EXPECT_EQ(control::CurrentAd(), "interstitial");

    Package().SetHouseAds([]() -> std::optional<HouseAd> { throw std::runtime_error("cache gone"); });
    a.t.Seconds(3);
    ClickClose();
    Package().ShowInterstitial([] {});  // a failing source: the drawn panel
    EXPECT_NE(Shown("AdDrawnPanel"), nullptr);
}


// A banner is drawn at its edge and the scene's widgets are laid out clear of
// it, so the button that filled the window now ends where the strip begins.
TEST_F(AdOverlayTest, ABannerKeepsItsStripClearOfTheScenesControls) {
    AppFacts::Of(engine()).screenSize = {kW, kH};
    const Rect whole = ui::ScreenRect(engine().Find("Beneath")->Get<ui::RectTransform>(), {kW, kH});
    Package().ShowBanner(BannerPosition::Bottom, BannerType::Smart);
    a.t.Frames(1);
    ASSERT_NE(Shown("AdBanner/Strip"), nullptr);
    const float strip = AdOverlay::BannerHeight(kH);
    EXPECT_FLOAT_EQ(strip, 90.0f);
    const Rect banner = ui::ScreenRect(engine().Find("AdBanner/Strip")->Get<ui::RectTransform>(), {kW, kH});
    EXPECT_FLOAT_EQ(banner.y, 0.0f);
    EXPECT_FLOAT_EQ(banner.height, strip);
    EXPECT_FLOAT_EQ(banner.width, kW);
    const Rect below = ui::ScreenRect(engine().Find("Beneath")->Get<ui::RectTransform>(), {kW, kH});
    EXPECT_FLOAT_EQ(below.y, strip);
    EXPECT_FLOAT_EQ(below.y + below.height, whole.y + whole.height);

    Click(kW / 2, kH - 10);  // on the banner's strip: it takes no press
    EXPECT_EQ(pressedBeneath, 0);
    Click(kW / 2, kH - strip - 10);  // just above it: the scene's button
    EXPECT_EQ(pressedBeneath, 1);

    Package().ShowInterstitial([] {});  // a full-screen ad still covers all
    const Rect backdrop = ui::ScreenRect(engine().Find("AdBackdrop")->Get<ui::RectTransform>(), {kW, kH});
    EXPECT_FLOAT_EQ(backdrop.height, kH);
    a.t.Seconds(3);
    ClickClose();

    Package().HideBanner();
    a.t.Frames(1);
    EXPECT_EQ(Shown("AdBanner/Strip"), nullptr);
    const Rect after = ui::ScreenRect(engine().Find("Beneath")->Get<ui::RectTransform>(), {kW, kH});
    EXPECT_FLOAT_EQ(after.y, whole.y);
    EXPECT_FLOAT_EQ(after.height, whole.height);
}

}  // namespace
