// The ads package on a headless engine: networks from config.json, loading
// on real time after initialise, the consent record, banners, and the
// full-screen overlay that suspends the game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "AdsFixture.h"
#include "kits/ads/AdsConfig.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Ads.h"
#include "platform/Log.h"

using namespace tw;
using namespace tw::ads;

namespace {

// Counts game frames that reach components.
struct FrameCounter final : Behaviour<FrameCounter> {
    // Stands still while an ad suspends the game, which is how the tests tell a suspended engine
    // from one with its time scale at 0.
    int updates = 0;
    void Update() override { ++updates; }
};

// Initialize is left to each test, because several of them check what happens before it.
struct AdsPackageTest : ::testing::Test {
    void SetUp() override {
        a.t.Load("S", [this](Engine& e) { counter = &e.CreateObject("Counter").AddComponent<FrameCounter>(); });
    }
    AdsPackage& ads() { return Package(); }
    Engine& engine() { return a.t.engine; }
    void Seconds(double s) { a.t.Seconds(s); }

    adstest::AdsEngine a;
    FrameCounter* counter = nullptr;
};

TEST(AdsConfig, BadNetworkEntriesAreLeftOutWithOneLineEachAndTheRestKept) {
    LogCapture log;
    // Each entry but the first and the seventh breaks one rule. The list goes on being read after
    // a bad entry, and the messages name the position in the original list, so the second "A" is
    // reported as index 5.
    AdsConfig c = ParseAdsConfig(Json::parse(R"({"ads": {"networks": [
        {"id": "A", "loadDelay": 1, "fillRate": 0.5, "kinds": ["interstitial"]},
        {"id": "B", "loadDelay": 1, "fillRate": 1.5, "kinds": ["interstitial"]},
        {"id": "C", "loadDelay": -1, "fillRate": 1, "kinds": []},
        {"id": "D", "loadDelay": 0, "fillRate": 1, "kinds": ["popup"]},
        {"loadDelay": 0, "fillRate": 1, "kinds": []},
        {"id": "A", "loadDelay": 0, "fillRate": 1, "kinds": []},
        {"id": "Facebook", "loadDelay": 0, "fillRate": 0, "kinds": ["banner", "rewarded"]},
        {"id": "E", "loadDelay": 1e300, "fillRate": 1, "kinds": []}]}})"));
    ASSERT_EQ(c.networks.size(), 2u);
    EXPECT_EQ(c.networks[0].id, "A");
    EXPECT_FLOAT_EQ(c.networks[0].fillRate, 0.5f);
    EXPECT_EQ(c.networks[1].id, "Facebook");
    EXPECT_EQ(c.networks[1].kinds, (std::set<AdKind>{AdKind::Banner, AdKind::Rewarded}));
    // The JSON gives no rewardedSeconds, so this is the default.
    EXPECT_FLOAT_EQ(c.rewardedSeconds, 15.0f);
    // The last line is for 1e300, a valid number above 0 that is still refused, so a delay has an
    // upper limit as well and shares the message for negative ones.
    for (const char* line : {
             "config.json: ads.networks[1].fillRate: must be a number from 0 to 1; network left out",
             "config.json: ads.networks[2].loadDelay: must be a number of seconds, 0 or more; network left out",
             "config.json: ads.networks[3].kinds[0]: must be \"banner\", \"interstitial\" or \"rewarded\"; network left out",
             "config.json: ads.networks[4].id: must be a non-empty text; network left out",
             "config.json: ads.networks[5].id: \"A\" is listed twice; network left out",
             "config.json: ads.networks[7].loadDelay: must be a number of seconds, 0 or more; network left out",
         }) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST(AdsConfig, TheShippedConfigNamesTheFacebookNetwork) {
    adstest::MemoryAssets none;
    LogCapture log;
    // A missing file is not an error that throws: it gives an empty list of networks and one log
    // line.
    EXPECT_TRUE(LoadAdsConfig(&none).networks.empty());
    EXPECT_TRUE(log.Contains("config.json: file is missing; no ad networks"));

    std::ifstream in(tw::test::ShippedAssetsDir() / "config.json");
    ASSERT_TRUE(in) << "assets/config.json";
    std::stringstream text;
    text << in.rdbuf();
    AdsConfig shipped = ParseAdsConfig(Json::parse(text.str()));
    bool facebook = false;
    for (const auto& n : shipped.networks) facebook = facebook || n.id == kFacebook;
    EXPECT_TRUE(facebook);
    EXPECT_GE(shipped.networks.size(), 2u);
}

TEST_F(AdsPackageTest, NothingLoadsBeforeInitialiseAndLoadingRunsOnRealTimeAtTimeScaleZero) {
    // Longer than both load delays, so a load started before Initialize would show here.
    Seconds(5);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    EXPECT_FALSE(ads().IsRewardVideoAvailable());

    engine().SetTimeScale(0);
    ads().Initialize();
    // The delays count from Initialize, not from the start of the engine, and run on although the
    // time scale is 0.
    Seconds(0.9);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    Seconds(0.2);  // AdMob's 1 s has passed, Facebook's 2 s not yet
    EXPECT_TRUE(ads().IsInterstitialAvailable());
    // The list holds every network that serves the kind, in config order, whether or not it has an
    // ad. The handles are asked again after more time has passed and must give the answer of that
    // moment.
    auto list = ads().AllInterstitialAdvertisers();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].advertiserId, "AdMob");
    EXPECT_EQ(list[1].advertiserId, "Facebook");
    EXPECT_TRUE(list[0].handle->IsInterstitialAvailable());
    EXPECT_FALSE(list[1].handle->IsInterstitialAvailable());
    // Brings the time since Initialize to about 2.1 s, past Facebook's delay.
    Seconds(1);
    EXPECT_TRUE(list[1].handle->IsRewardedVideoAvailable());
}

TEST_F(AdsPackageTest, AnInterstitialSuspendsTheGameUntilClosedThenItsNetworkLoadsTheNext) {
    ads().Initialize();
    Seconds(2.5);
    int closed = 0;
    ads().ShowInterstitial([&] {
        ++closed;
        // Checked inside the callback: the game has to be resumed before the callback runs, not
        // after it returns.
        EXPECT_FALSE(engine().suspended());
    });
    EXPECT_EQ(control::CurrentAd(), "interstitial");
    EXPECT_EQ(ads().CurrentOverlay().network, "AdMob");

    // These readings are taken with the ad already up. Components, game time and the frame count
    // must all stay exactly where they are while real time passes.
    const int updates = counter->updates;
    const double gameTime = engine().time();
    const auto frames = engine().frameCount();
    Seconds(0.5);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(engine().time(), gameTime);
    EXPECT_EQ(engine().frameCount(), frames);
    EXPECT_EQ(closed, 0);

    EXPECT_TRUE(ads().CloseAd());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(control::CurrentAd(), "none");
    // With no ad on screen there is nothing to close, and the callback must not run a second time.
    EXPECT_FALSE(ads().CloseAd());
    a.t.Frames(1);
    EXPECT_EQ(counter->updates, updates + 1);

    // AdMob's ad is consumed; Facebook still has one, AdMob reloads after 1 s.
    auto list = ads().AllInterstitialAdvertisers();
    EXPECT_FALSE(list[0].handle->IsInterstitialAvailable());
    EXPECT_TRUE(list[1].handle->IsInterstitialAvailable());
    // The reload is timed from the close, so one more second covers AdMob's delay.
    Seconds(1);
    EXPECT_TRUE(list[0].handle->IsInterstitialAvailable());

    // It never closes by itself.
    ads().ShowInterstitial([&] { ++closed; });
    Seconds(120);
    EXPECT_EQ(control::CurrentAd(), "interstitial");
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPackageTest, ARewardedVideoReportsOnceWatchedOrClosedEarlyAndFailsOnTheNextFrameWhenNoneIsLoaded) {
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };

    ads().ShowRewardedVideo(record);  // not initialised: nothing to show
    EXPECT_EQ(control::CurrentAd(), "none");
    EXPECT_TRUE(results.empty());  // never from inside the request
    // The refusal is delivered on this frame. Callers can rely on the callback not running before
    // their own request has returned.
    a.t.Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});

    ads().Initialize();
    Seconds(2.5);
    ads().ShowRewardedVideo(record);
    EXPECT_EQ(control::CurrentAd(), "rewarded");
    // The video lasts 15 s. Stopping at 14.9 shows that it does not end early, and the next 0.1 s
    // ends it as watched.
    Seconds(14.9);
    EXPECT_EQ(control::CurrentAd(), "rewarded");
    EXPECT_NEAR(ads().CurrentOverlay().secondsLeft, 0.1f, 0.02f);
    Seconds(0.1);
    EXPECT_EQ(control::CurrentAd(), "none");
    EXPECT_EQ(results, (std::vector<bool>{false, true}));

    // AdMob's video was used by the previous request, and naming the network asks for Facebook
    // alone, with no other standing in.
    ads().ShowRewardedVideo(kFacebook, record);
    EXPECT_EQ(ads().CurrentOverlay().network, "Facebook");
    Seconds(1);
    EXPECT_TRUE(control::CloseAd());
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(engine().suspended());

    // Facebook's was consumed: a request for it alone shows nothing.
    ads().ShowRewardedVideo(kFacebook, record);
    EXPECT_EQ(control::CurrentAd(), "none");
    a.t.Frames(1);
    EXPECT_EQ(results.back(), false);
    // Four requests and four answers: each request reports exactly once, including the two that
    // showed nothing.
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(AdsPackageTest, ACallbackMayShowTheNextAdAndAFailingOneIsLoggedWithTheGameResumed) {
    ads().Initialize();
    Seconds(2.5);
    // The video's callback opens an interstitial whose own callback throws, so one chain covers
    // both a new ad started from a callback and a failure inside one.
    ads().ShowRewardedVideo([&](bool) { ads().ShowInterstitial([] { throw std::runtime_error("boom"); }); });
    Seconds(15);  // ends inside the suspended frame, which then opens the next ad
    EXPECT_EQ(control::CurrentAd(), "interstitial");
    EXPECT_TRUE(engine().suspended());

    LogCapture log;
    // The exception must stop inside the package: it is logged, the call still returns true and
    // the engine is no longer suspended.
    EXPECT_TRUE(control::FinishAd());
    EXPECT_TRUE(log.Contains("ads: completion callback failed: boom"));
    EXPECT_FALSE(engine().suspended());
}

TEST_F(AdsPackageTest, ForcedFillOverridesEveryNetworkOnceStartedAndCanBeHandedBack) {
    // Set before Initialize, the forced value is remembered but changes nothing until the package
    // starts; from then on it holds at once, with no load delay.
    control::ForceFill(AdKind::Rewarded, true);
    EXPECT_FALSE(ads().IsRewardVideoAvailable());  // still nothing before initialise
    ads().Initialize();
    EXPECT_TRUE(ads().IsRewardVideoAvailable());
    // A forced value covers one kind only, so interstitials still wait for their networks.
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    for (const auto& e : ads().AllRewardedAdvertisers()) EXPECT_TRUE(e.handle->IsRewardedVideoAvailable());

    // Lets both networks load for real, so that the forced false below has loaded ads to hide.
    Seconds(3);
    control::ForceFill(AdKind::Interstitial, false);
    EXPECT_FALSE(ads().IsInterstitialAvailable());
    ads().ShowInterstitial([] {});
    EXPECT_EQ(control::CurrentAd(), "none");
    // An empty value hands the decision back to the networks. The ads they had loaded were only
    // hidden, so one is available at once.
    control::ForceFill(AdKind::Interstitial, std::nullopt);
    EXPECT_TRUE(ads().IsInterstitialAvailable());
}

TEST(AdsHandles, AHandleAnswersFalseOnceItsPackageIsGone) {
    // Declared outside the inner block so that it outlives the engine and its package, as a handle
    // kept by a caller could.
    std::shared_ptr<const NetworkHandle> handle;
    {
        adstest::AdsEngine other;
        Package().Initialize();
        other.t.Seconds(3);
        handle = Package().AllInterstitialAdvertisers().at(0).handle;
        EXPECT_TRUE(handle->IsInterstitialAvailable());
    }
    // The handle is still owned here but its package is gone; it has to notice that and answer
    // false instead of reaching into destroyed state.
    EXPECT_FALSE(handle->IsInterstitialAvailable());
}

TEST(AdsConsent, ConsentIsKeptInTheStoreAndAnythingButZeroOrOneIsNoChoice) {
    {
        adstest::AdsEngine a;
        EXPECT_FALSE(Package().UserConsentWasSet());
        // Declining is a choice too: it is stored as 0 and counts as set, which a plain test for a
        // non-zero value would miss.
        Package().SetUserConsent(false);
        EXPECT_TRUE(Package().UserConsentWasSet());
        EXPECT_EQ(a.t.prefs.GetInt("ads.consent", -9), 0);
    }

    struct Case {
        const char* what;
        void (*store)(Prefs&);
        bool recorded;
    };
    // The text "1" and the float 1.0 are not converted: only an integer 0 or 1 counts as a
    // recorded answer.
    const Case cases[] = {
        {"accepted", [](Prefs& p) { p.SetInt("ads.consent", 1); }, true},
        {"declined", [](Prefs& p) { p.SetInt("ads.consent", 0); }, true},
        {"out of range", [](Prefs& p) { p.SetInt("ads.consent", 2); }, false},
        {"negative", [](Prefs& p) { p.SetInt("ads.consent", -1); }, false},
        {"a text", [](Prefs& p) { p.SetString("ads.consent", "1"); }, false},
        {"a float", [](Prefs& p) { p.SetFloat("ads.consent", 1.0f); }, false},
    };
    for (const auto& c : cases) {
        adstest::AdsEngine run;  // a later app run on its own store
        c.store(run.t.prefs);
        EXPECT_EQ(Package().UserConsentWasSet(), c.recorded) << c.what;
    }
}

TEST_F(AdsPackageTest, ABannerShowsOnceStartedAtItsEdgeFromTheAskedNetworkOrTheOrdinaryOne) {
    // The request is remembered although nothing can be shown yet, and Initialize then shows the
    // banner without a second call.
    ads().ShowBanner(BannerPosition::Top, BannerType::Smart);
    EXPECT_FALSE(ads().Banner().visible);
    ads().Initialize();
    // No time has passed since Initialize, so a banner does not wait for its network's load delay.
    BannerState b = ads().Banner();
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.position, BannerPosition::Top);
    EXPECT_EQ(b.network, "AdMob");

    // Facebook serves no banners here: the ordinary choice stands in.
    ads().ShowBanner(kFacebook, BannerPosition::Bottom, BannerType::Smart);
    // The new request replaces the one at the top; its position is kept even though the network it
    // named could not serve it.
    EXPECT_EQ(ads().Banner().position, BannerPosition::Bottom);
    EXPECT_EQ(ads().Banner().network, "AdMob");
    ads().HideBanner();
    EXPECT_FALSE(ads().Banner().visible);
}

TEST(AdsFill, ANetworkWithoutFillKeepsAskingAndNeverLoads) {
    adstest::AdsEngine a(R"({"ads": {"networks": [
        {"id": "Dry", "loadDelay": 0.5, "fillRate": 0, "kinds": ["interstitial"]}]}})");
    Package().Initialize();
    // Forty times the load delay, so many attempts have been due, and with a fill rate of 0 each
    // of them must come back empty.
    a.t.Seconds(20);
    EXPECT_FALSE(Package().IsInterstitialAvailable());
}

}  // namespace
