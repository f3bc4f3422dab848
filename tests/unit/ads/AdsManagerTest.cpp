// The ads facade on a headless engine with the real ads and daily-reward
// packages: consent at start-up, interstitials, daily prizes, rewarded
// videos with their grants, the confirmation overlay and the
// availability-bound control.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "TempFolder.h"
#include "TestPng.h"
#include "engine/core/BackgroundWait.h"
#include "engine/io/DataFiles.h"
#include "game/ads/AdsManager.h"
#include "game/ads/IsRewardedVideoAvailable.h"
#include "game/ads/RewardedVideoSuccessScreen.h"
#include "game/state/GameEconomy.h"
#include "game/state/StaticKey.h"
#include "kits/ads/AdsTestControl.h"
#include "kits/daily/DailyTestControl.h"
#include "platform/Ads.h"
#include "platform/LevelHooks.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Ui.h"

using namespace tw;
using RT = AdsManager::RewardType;

namespace {

// The test of daily prizes depends on the spelling of each unit: "Garnade", "Cash" and "Medals"
// pay, while "Grenade" and the lower-case "cash" can be claimed but change nothing in the store.
// Changing a name or an amount here means changing that test's table too.
constexpr const char* kCalendar = R"({"days": [
    {"unit": "Garnade", "amount": 2}, {"unit": "Grenade", "amount": 4}, {"unit": "cash", "amount": 50},
    {"unit": "Cash", "amount": 200}, {"unit": "Medals", "amount": 3}]})";

// Counts seconds of game time through a repeating timer.
struct GameTimer final : Behaviour<GameTimer> {
    // The first call comes after 1 s and then one each second, so this equals the whole seconds of
    // scaled time that have passed since Start.
    int ticks = 0;
    void Start() override { InvokeRepeating([this] { ++ticks; }, 1.0f, 1.0f); }
};

// Binds by operation name on a target object instead of by a C++ callback, so a press depends on
// the target answering to exactly that name. The button's own name may differ from it, as with the
// "Close" button below.
ui::Button& AddButton(Engine& e, GameObject& parent, const std::string& name, GameObject& target,
                      const std::string& operation) {
    auto& b = e.CreateObject(name, &parent).AddComponent<ui::Button>();
    b.onClick.AddBinding(target, operation);
    return b;
}

// The first scene's long-lived objects, as the real first scene holds them.
void BuildFirstScene(Engine& e) {
    e.CreateObject("GameEconomy").AddComponent<GameEconomy>();
    auto& adsObject = e.CreateObject("AdsManager");
    auto& panel = e.CreateObject("GDPR", &adsObject);
    // For these three the button name is also the operation name, which is what lets the consent
    // test press an answer by building the path from the same text.
    for (const char* answer : {"Personal", "Random", "GDPR_Cancle"}) AddButton(e, panel, answer, adsObject, answer);
    adsObject.AddComponent<AdsManager>().GDPR = &panel;

    auto& screenObject = e.CreateObject("RewardedVideoSuccessScreen");
    auto& canvasObject = e.CreateObject("Canvas", &screenObject);
    AddButton(e, canvasObject, "Close", screenObject, "Close_RewardedVideoSuccessScreen");
    screenObject.AddComponent<RewardedVideoSuccessScreen>()._canvas = &canvasObject.AddComponent<ui::Canvas>();
    e.CreateObject("Timer").AddComponent<GameTimer>();
}

// SetUp only puts the calendar in place and registers the scene; no scene is loaded until a test
// calls StartRun. A test can therefore prepare files and prefs that the start-up reads, as the
// house ad test does.
struct FacadeTest : ::testing::Test {
    explicit FacadeTest(std::string config = adstest::kTwoNetworks) : a(std::move(config)) {}
    void SetUp() override {
        // This has to be in the assets before the scene is loaded by StartRun, because the
        // packages are started from there.
        a.assets.files["content/daily_rewards.json"] = kCalendar;
        a.t.engine.RegisterScene("First", BuildFirstScene);
    }
    // Starts a run on this test's store, with consent already recorded
    // unless told otherwise.
    void StartRun(bool consentRecorded = true) {
        // 1 is the value the Personal answer stores. Without a recorded answer the start-up raises
        // the panel and holds the time scale at 0, so most tests need this to get running ads and
        // a moving clock.
        if (consentRecorded) a.t.prefs.SetInt("ads.consent", 1);
        a.t.engine.LoadSceneNow("First");
        a.t.Frames(1);
    }
    // Makes both kinds available without waiting for the load delays. Call it after StartRun with
    // consent recorded: a forced fill has no effect until the ads package is initialised.
    void LoadVideos() {
        ads::control::ForceFill(ads::AdKind::Rewarded, true);
        ads::control::ForceFill(ads::AdKind::Interstitial, true);
    }
    AdsManager& ads() { return *AdsManager::instance(); }
    // Searches by the last part of the path and then compares full paths, since short names can
    // occur more than once. For "AdsManager/GDPR/Personal" it looks through the objects called
    // "Personal"; for a path without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole
    // text is the name. The tests also use it on inactive objects, such as the hidden overlay
    // canvas. A path that matches nothing throws.
    GameObject& Obj(const std::string& path) {
        GameObject* o = nullptr;
        for (GameObject* c : a.t.engine.FindAll(path.substr(path.rfind('/') + 1))) {
            if (c->Path() == path) o = c;
        }
        if (!o) throw MissingObject(path);
        return *o;
    }
    bool Press(const std::string& path) { return Obj(path).Get<ui::Button>().Press(); }
    bool OverlayShown() { return Obj("RewardedVideoSuccessScreen/Canvas").activeSelf(); }
    // An absent key reads as 0, so callers that check a grant take a reading before it and compare
    // the difference.
    int Int(std::string_view key) { return a.t.prefs.GetInt(key, 0); }
    float timeScale() { return a.t.engine.timeScale(); }

    adstest::AdsEngine a;
};

// --- consent ----------------------------------------------------------------

TEST(FacadeConsent, EachAnswerStartsTheAdsAndOnlyPersonalAndRandomKeepThePanelAwayNextRun) {
    // One row for each answer: the button to press, the consent value expected in the store
    // afterwards, and whether the second run must ask again.
    struct Case {
        const char* button;
        int stored;  // -1: nothing recorded
        bool panelNextRun;
    };
    for (const Case& c : {Case{"Personal", 1, false}, Case{"Random", 0, false}, Case{"GDPR_Cancle", -1, true}}) {
        // The store lives outside the inner loop while the engine and assets are rebuilt on each
        // pass, so the second pass acts as a restart of the app with the same saved data.
        MemoryPrefs store;
        store.SetInt(StaticKey::RunTraining, 0);  // overwritten at every start
        for (int run = 0; run < 2; ++run) {
            adstest::MemoryAssets assets;
            assets.files["config.json"] = adstest::kTwoNetworks;
            assets.files["content/daily_rewards.json"] = kCalendar;
            // The engine is built directly so that it can be given this shared store; the one in
            // AdsEngine comes with a store of its own.
            Engine engine({.prefs = &store, .assets = &assets, .seed = 1});
            engine.RegisterScene("First", BuildFirstScene);
            engine.LoadSceneNow("First");
            engine.RunFrames(1);
            GameObject& panel = *engine.FindAll("GDPR").at(0);
            EXPECT_EQ(store.GetInt(StaticKey::FirstRun, 0), 1);
            EXPECT_EQ(store.GetInt(StaticKey::RunTraining, 0), 1);
            EXPECT_EQ(store.GetInt(StaticKey::FirstRunComplete, 0), 1);
            // For Personal and Random the second run skips this block, so the checks after it must
            // already hold after the first frame without a press. For GDPR_Cancle the block runs
            // both times.
            if (run == 0 || c.panelNextRun) {
                EXPECT_TRUE(panel.activeSelf()) << c.button << " run " << run;
                EXPECT_EQ(engine.timeScale(), 0.0f);
                // Holds in the second GDPR_Cancle run as well, although the first run initialised
                // the ads: that state belongs to one engine and is not carried over in the store.
                EXPECT_FALSE(ads::Package().IsInitialized());
                EXPECT_TRUE(engine.Find(std::string("AdsManager/GDPR/") + c.button)->Get<ui::Button>().Press());
            }
            EXPECT_FALSE(panel.activeSelf()) << c.button << " run " << run;
            EXPECT_EQ(engine.timeScale(), 1.0f);
            EXPECT_TRUE(ads::Package().IsInitialized());
            // The -1 default tells "nothing stored" apart from the stored 0 of Random. Cancelling
            // starts the ads like the other answers but leaves no record, which is why its panel
            // returns.
            EXPECT_EQ(store.GetInt("ads.consent", -1), c.stored) << c.button;
        }
    }
}

TEST_F(FacadeTest, WhileThePanelIsUpTheScaledClockStandsStillAndTheButtonsStillRespond) {
    StartRun(false);
    GameTimer& timer = Obj("Timer").Get<GameTimer>();
    // Ten seconds would give ten ticks on a running clock; the open panel keeps the time scale at
    // 0, so none arrive.
    a.t.Seconds(10);
    EXPECT_EQ(timer.ticks, 0);
    EXPECT_TRUE(Press("AdsManager/GDPR/Personal"));
    // The extra hundredth lets the tick due at 3 s fall inside the frames run, while the fourth is
    // still far off.
    a.t.Seconds(3.01);
    EXPECT_EQ(timer.ticks, 3);
}

TEST_F(FacadeTest, CopiesInALaterSceneDestroyThemselvesAndTheRegisteredOnesKeepTheirFields) {
    StartRun();
    // Differs from the 7 given to the copy below, so the value read at the end shows whose fields
    // survived.
    ads().rewardAmountCash = 250;
    AdsManager* first = &ads();
    RewardedVideoSuccessScreen* overlay = RewardedVideoSuccessScreen::instance();
    a.t.engine.RegisterScene("Later", [](Engine& e) {
        auto& o = e.CreateObject("AdsManager");
        auto& copy = o.AddComponent<AdsManager>();
        copy.rewardAmountCash = 7;
        copy.GDPR = &e.CreateObject("GDPR", &o);
        auto& screen = e.CreateObject("RewardedVideoSuccessScreen");
        screen.AddComponent<RewardedVideoSuccessScreen>()._canvas =
            &e.CreateObject("Canvas", &screen).AddComponent<ui::Canvas>();
    });
    a.t.engine.LoadSceneNow("Later");
    // The counts are taken after two frames, which leaves the copies time to be removed. The
    // expected size of 1 also shows that the first scene's objects outlive the change of scene.
    a.t.Frames(2);
    EXPECT_EQ(AdsManager::instance(), first);
    EXPECT_EQ(ads().rewardAmountCash, 250);
    EXPECT_EQ(a.t.engine.FindAll("AdsManager").size(), 1u);
    EXPECT_EQ(timeScale(), 1.0f);  // the copy ran no start-up of its own
    EXPECT_EQ(RewardedVideoSuccessScreen::instance(), overlay);
    EXPECT_EQ(a.t.engine.FindAll("RewardedVideoSuccessScreen").size(), 1u);
}

// --- interstitials ------------------------------------------------------------

TEST_F(FacadeTest, AnInterstitialIsShownOnlyWhenLoadedAndItsCloseIsLogged) {
    StartRun();
    LogCapture log;
    // Only one frame has run since the start and AdMob needs 1 s, so there is nothing to show yet.
    ads().ShowInterstitial();
    EXPECT_EQ(ads::control::CurrentAd(), "none");
    // An answer could arrive a frame after the request, so a frame is run before checking that no
    // close was logged.
    a.t.Frames(1);
    EXPECT_FALSE(log.Contains("Interstitial closed"));

    // Long enough for AdMob's 1 s delay but not for Facebook's 2 s; one loaded network is enough
    // for the check to answer true.
    a.t.Seconds(1.1);
    EXPECT_TRUE(ads().CheckInterstitialAvaliable());
    ads().ShowInterstitial();
    EXPECT_EQ(ads::control::CurrentAd(), "interstitial");
    EXPECT_TRUE(ads::control::CloseAd());
    // The space at the end is part of the text being matched.
    EXPECT_TRUE(log.Contains("Interstitial closed -> Resume Game "));
    EXPECT_EQ(timeScale(), 1.0f);
}

// The house ad shows a promoted game's cached feature picture once it is
// decoded (off the main thread, started with the facade), with its link.
TEST_F(FacadeTest, AHouseAdShowsACachedPictureOnceItIsDecoded) {
    test::TempFolder data;
    // The data folder, the picture and the link are all set before StartRun, because decoding
    // starts with the facade and would otherwise find no file. The 2 in the file name and the 2 at
    // the end of the prefs key tie the picture to its link.
    Files::SetPersistentDataPath(a.t.engine, data.str());
    // The bytes are PNG data under a .jpg name; the width of 40 checked at the end comes from
    // them.
    std::ofstream(data.path() / "fg_l_2.jpg", std::ios::binary) << test::MakePng(40, 20);
    a.t.prefs.SetString("GameAdAppUrl_2", "https://play.example/two");
    StartRun();
    EXPECT_FALSE(AdsManager::HouseAd()) << "not decoded yet: the drawn panel";
    // Decoding runs on a real thread, so game time cannot bring it to an end; this waits for up to
    // 20 s of wall-clock time.
    ASSERT_TRUE(WaitForBackground(a.t.engine, std::chrono::seconds(20)));
    a.t.Frames(1);
    const auto house = AdsManager::HouseAd();
    ASSERT_TRUE(house);
    // The name handed out carries a "promo/" prefix that the file on disk does not have, and it is
    // the key under which Pictures holds the decoded image.
    EXPECT_EQ(house->picture, "promo/fg_l_2.jpg");
    EXPECT_EQ(house->link, "https://play.example/two");
    EXPECT_EQ(Pictures::Of(a.t.engine).Find(house->picture)->width, 40);
}

// Facebook is second in mediation order, so only the Facebook path can put
// it on screen while the first network has an ad too.
TEST_F(FacadeTest, TheFacebookRequestsUseFacebookWhenItHasAnAdAndTheOrdinaryChoiceOtherwise) {
    StartRun();
    a.t.Seconds(1.1);  // AdMob loaded, Facebook not yet
    ads().ShowInterstitial_FB();
    EXPECT_EQ(ads::Package().CurrentOverlay().network, "AdMob");
    ads::control::CloseAd();
    // About 2.2 s have passed since the start, beyond Facebook's 2 s. AdMob's interstitial was
    // used up at about 1.1 s and needs 1 s to reload, so it is ready again too and the choice is a
    // real one.
    a.t.Seconds(1.1);  // both loaded
    ads().ShowInterstitial_FB();
    EXPECT_EQ(ads::Package().CurrentOverlay().network, "Facebook");
    ads::control::CloseAd();

    ads().ShowRewardedVideo_FB(RT::Medal);
    EXPECT_EQ(ads::Package().CurrentOverlay().network, "Facebook");
    ads::control::CloseAd();
    a.t.Frames(1);
    // Only a frame has passed since Facebook's video was used and its reload takes 2 s, so the
    // request falls back to AdMob, whose video has not been touched. The reward kind must be
    // stored on this path as well.
    ads().ShowRewardedVideo_FB(RT::Cash);  // Facebook's is used up
    EXPECT_EQ(ads::Package().CurrentOverlay().network, "AdMob");
    EXPECT_EQ(ads().currentRewardType, RT::Cash);
    ads::control::CloseAd();
}

// Reuses the facade fixture with a single network that has no load delay, so one frame after the
// start is enough for an ad to be ready.
struct NoFacebookTest : FacadeTest {
    NoFacebookTest()
        : FacadeTest(R"({"ads": {"networks": [
            {"id": "AdMob", "loadDelay": 0, "fillRate": 1, "kinds": ["interstitial", "rewarded"]}]}})") {}
};

TEST_F(NoFacebookTest, WithoutAFacebookNetworkTheFacebookRequestsUseTheOrdinaryChoice) {
    StartRun();
    a.t.Frames(1);
    ads().ShowInterstitial_FB();
    EXPECT_EQ(ads::Package().CurrentOverlay().network, "AdMob");
    ads::control::CloseAd();
    a.t.Frames(1);
    ads().ShowRewardedVideo_FB(RT::Medal);
    EXPECT_EQ(ads::control::CurrentAd(), "rewarded");
    // The fallback must keep the kind that was asked for; losing it would pay the wrong reward.
    EXPECT_EQ(ads().currentRewardType, RT::Medal);
}

// --- daily prizes -------------------------------------------------------------

TEST_F(FacadeTest, DailyPrizesPayByExactUnitNameAndOnlyWhileTheFacadeIsEnabled) {
    StartRun();
    // Cash and medals are compared with these readings, because the economy may start a run with
    // amounts of its own. The grenade counter is compared directly and so is expected to start at
    // 0.
    const int cash = Int(StaticKey::Cash);
    const int medals = Int(StaticKey::Medal);
    // Running totals after each claim, not the prize of that day; a day that pays nothing repeats
    // the row before it.
    struct Day {
        int grenades, cash, medals;
    };
    // Garnade 2, Grenade 4 (nothing), cash 50 (nothing), Cash 200, Medals 3.
    const Day after[] = {{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 200, 0}, {2, 200, 3}};
    for (const Day& d : after) {
        // The claim succeeds on the days that pay nothing too: the calendar moves on whether or
        // not the facade knows the unit.
        EXPECT_TRUE(daily::control::Claim());
        EXPECT_EQ(a.t.prefs.GetInt(StaticKey::DailyRewardGrenade, 0), d.grenades);
        EXPECT_EQ(a.t.prefs.GetInt(StaticKey::Cash, 0) - cash, d.cash);
        EXPECT_EQ(a.t.prefs.GetInt(StaticKey::Medal, 0) - medals, d.medals);
        // Also runs after the fifth claim, which brings the five-day calendar back to day 1 for
        // the claim below.
        daily::control::MoveClockDays(1);
    }

    Obj("AdsManager").SetActive(false);
    EXPECT_TRUE(daily::control::Claim());  // day 1 again: Garnade 2, unheard
    EXPECT_EQ(a.t.prefs.GetInt(StaticKey::DailyRewardGrenade, 0), 2);
    // Ends enabled after being switched on twice. If each enabling added another listener for
    // prizes, the next Garnade would be paid more than once.
    Obj("AdsManager").SetActive(true);
    Obj("AdsManager").SetActive(false);
    Obj("AdsManager").SetActive(true);
    // The five steps claim days 2, 3, 4, 5 and then 1. Only the last pays Garnade, taking the
    // counter from 2 to 4; a doubled listener would make it 6.
    for (int day = 2; day <= 6; ++day) {  // round to day 1 once more
        daily::control::MoveClockDays(1);
        EXPECT_TRUE(daily::control::Claim());
    }
    EXPECT_EQ(a.t.prefs.GetInt(StaticKey::DailyRewardGrenade, 0), 4);  // paid once, not once per enable
}

// --- rewarded videos ----------------------------------------------------------

TEST_F(FacadeTest, ARequestWithoutAVideoStillStoresItsKindAndShowsNothing) {
    StartRun();
    ads().ShowRewardedVideo(RT::Cash);
    EXPECT_EQ(ads().currentRewardType, RT::Cash);
    EXPECT_EQ(ads::control::CurrentAd(), "none");
    // A request that cannot be met is answered on a following frame, not inside the call, so the
    // overlay is checked only once that answer has had time to arrive.
    a.t.Frames(2);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(FacadeTest, AWatchedCashMedalVideoPaysBothShowsTheOverlayAndFreezesUntilItCloses) {
    StartRun();
    LoadVideos();
    const int cash = Int(StaticKey::Cash);
    const int medals = Int(StaticKey::Medal);
    // Goes through the named operation with a text argument, the way a button binding would, so
    // the text has to be turned into the reward kind. The underscore belongs to the name.
    EXPECT_EQ(Engine::Get().InvokeOperation(Obj("AdsManager"), "ShowRewardedVideo", std::string("Cash_Medal")),
              Engine::InvokeResult::Ok);
    EXPECT_EQ(ads::control::CurrentAd(), "rewarded");
    // Exactly the rewardedSeconds of the test config, so the video ends by itself here without
    // FinishAd.
    a.t.Seconds(15);  // watched to the end
    EXPECT_EQ(ads::control::CurrentAd(), "none");
    EXPECT_EQ(Int(StaticKey::Cash) - cash, 100);
    EXPECT_EQ(Int(StaticKey::Medal) - medals, 5);
    EXPECT_TRUE(OverlayShown());
    // The overlay has no timeout: after five more seconds the clock is still stopped, and only the
    // Close button sets it going.
    a.t.Seconds(5);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(Press("RewardedVideoSuccessScreen/Canvas/Close"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(FacadeTest, AVideoClosedEarlyGrantsNothingAndTheAmountsAreReadAtGrantTime) {
    StartRun();
    LoadVideos();
    const int cash = Int(StaticKey::Cash);
    ads().ShowRewardedVideo(RT::Cash);
    a.t.Seconds(5);
    // Ends the video 5 s into its 15 through the test control, which reports it as not watched.
    ads::control::CloseAd();
    a.t.Frames(1);
    EXPECT_EQ(Int(StaticKey::Cash), cash);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(timeScale(), 1.0f);

    ads().ShowRewardedVideo(RT::Cash);
    // The request was made with the earlier amount, yet the grant must be 40: the field is read
    // when the video finishes, not captured when it starts.
    ads().rewardAmountCash = 40;  // changed while the video plays
    ads::control::FinishAd();
    EXPECT_EQ(Int(StaticKey::Cash), cash + 40);
    // A space in place of the underscore matches no reward kind, so the operation reports a bad
    // argument.
    EXPECT_EQ(Engine::Get().InvokeOperation(Obj("AdsManager"), "ShowRewardedVideo", std::string("Cash Medal")),
              Engine::InvokeResult::BadArgument);
}

TEST_F(FacadeTest, LevelRewardsOutsideALevelGrantNothingWithOneWarningAndStillConfirm) {
    StartRun();
    LoadVideos();
    for (RT type : {RT::Health_Pack, RT::Ammo_Pack, RT::Grenade_Pack, RT::Save_Level_Fail, RT::DoubleReward}) {
        const auto before = a.t.prefs.All();
        // Created anew for each kind, so the count of one warning applies to that kind alone.
        LogCapture log;
        ads().ShowRewardedVideo_FB(type);
        ads::control::FinishAd();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << ToString(type);
        EXPECT_TRUE(log.Contains(std::string(ToString(type)) + " needs a level; nothing granted"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(a.t.prefs.All().size(), before.size());
        // Closed on every pass; left open, it would satisfy the next pass's OverlayShown check
        // even if that video showed nothing.
        Press("RewardedVideoSuccessScreen/Canvas/Close");
    }
}

// --- the level grants, against stand-ins for the kit and the controller ------

struct FakeVitals final : Behaviour<FakeVitals>, level::PlayerVitals {
    // Starts well below the 150 that saving a level sets, so the restore is visible. HealPlayer
    // only records its arguments and leaves this alone.
    float hp = 20;
    std::vector<std::pair<float, bool>> heals;
    void HealPlayer(float amount, bool hungerThirst) override { heals.emplace_back(amount, hungerThirst); }
    float hitPoints() const override { return hp; }
    void SetHitPoints(float value) override { hp = value; }
};

// Keeps ammo for the current weapon apart from ammo given by slot. There are eleven slots so that
// index 10, where the grenade pack goes, exists; an index outside them throws from at().
struct FakeWeapons final : Behaviour<FakeWeapons>, level::PlayerWeapons {
    int current = 0;
    std::vector<int> slots = std::vector<int>(11, 0);
    void AddAmmoToCurrentWeapon(int amount) override { current += amount; }
    void AddAmmoToWeapon(int orderIndex, int amount) override { slots.at(static_cast<std::size_t>(orderIndex)) += amount; }
};

struct FakeLevel final : Behaviour<FakeLevel>, level::RewardedLevel {
    float levelTime = 12.5f;
    bool checkForTimeFail = false;
    int totalBouns = 350;
    Ref<ui::Text> totalBounsText;
    int completes = 0;
    // Hands out pointers to this object's own fields, so a grant writes straight into the level
    // and the tests read the result from the same members. The pointers are good only while this
    // component lives.
    level::RewardFields RewardFieldsForAds() override {
        return {&levelTime, &checkForTimeFail, &totalBouns, totalBounsText.get()};
    }
    // Setting the scale to 1 here competes with the overlay's freeze, which lets the saved-level
    // test check which of the two comes last.
    void RewardedVideoTaskComplete() override {
        ++completes;
        engine().SetTimeScale(1);  // the offer closes and play resumes
    }
};

// Starts in the first scene and then moves to a level, so the facade and the overlay are the ones
// that survived the scene change. The object names and nesting matter, because the accessors below
// look components up by full path.
struct LevelGrantTest : FacadeTest {
    void SetUp() override {
        FacadeTest::SetUp();
        StartRun();
        LoadVideos();
        a.t.engine.RegisterScene("Level", [](Engine& e) {
            auto& player = e.CreateObject("Player");
            e.CreateObject("FPS Player", &player).AddComponent<FakeVitals>();
            auto& camera = e.CreateObject("FPS Camera", &player);
            e.CreateObject("FPS Weapons", &camera).AddComponent<FakeWeapons>();
            auto& controller = e.CreateObject("GameController");
            auto& text = e.CreateObject("totalBounsText", &controller).AddComponent<ui::Text>();
            controller.AddComponent<FakeLevel>().totalBounsText = &text;
        });
        a.t.engine.LoadSceneNow("Level");
        a.t.Frames(1);
    }
    // Finishes the video at once instead of running its 15 s. The ASSERT ends only this helper, so
    // after a failure the calling test carries on.
    void Watch(RT type) {
        ads().ShowRewardedVideo(type);
        ASSERT_TRUE(ads::control::FinishAd());
    }
    FakeVitals& vitals() { return Obj("Player/FPS Player").Get<FakeVitals>(); }
    FakeWeapons& weapons() { return Obj("Player/FPS Camera/FPS Weapons").Get<FakeWeapons>(); }
    FakeLevel& level() { return Obj("GameController").Get<FakeLevel>(); }
};

TEST_F(LevelGrantTest, ASavedLevelGetsNinetySecondsAndFullHitPointsAndStaysFrozenBehindTheOverlay) {
    a.t.engine.SetTimeScale(0);  // the save offer froze the level
    Watch(RT::Save_Level_Fail);
    // 12.5 s left plus the 90 s granted.
    EXPECT_FLOAT_EQ(level().levelTime, 102.5f);
    EXPECT_TRUE(level().checkForTimeFail);
    EXPECT_EQ(level().completes, 1);
    EXPECT_FLOAT_EQ(vitals().hp, 150.0f);
    EXPECT_TRUE(OverlayShown());
    // RewardedVideoTaskComplete has just set the scale to 1, so a 0 here means the overlay's
    // freeze was applied after the grant. In the other order play would resume behind the overlay.
    EXPECT_EQ(timeScale(), 0.0f);
    Press("RewardedVideoSuccessScreen/Canvas/Close");
    // Closing sets the scale to 1 and does not go back to the 0 that was in force before the
    // video.
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(LevelGrantTest, TheDoubleRewardAndThePacksActOnTheLevelAndTheKit) {
    Watch(RT::DoubleReward);
    EXPECT_EQ(level().totalBouns, 700);
    // The shown text has to follow the doubled number, 350 to 700, since the level does not
    // refresh it by itself.
    EXPECT_EQ(level().totalBounsText->text, "700");
    Press("RewardedVideoSuccessScreen/Canvas/Close");

    Watch(RT::Health_Pack);
    // Comparing the whole list checks that there was exactly one heal, with hunger and thirst left
    // out of it.
    EXPECT_EQ(vitals().heals, (std::vector<std::pair<float, bool>>{{100.0f, false}}));
    Watch(RT::Ammo_Pack);
    EXPECT_EQ(weapons().current, 300);
    Watch(RT::Grenade_Pack);
    EXPECT_EQ(weapons().slots.at(10), 5);
    // None of these four rewards may report the level task as complete; among the level rewards
    // tested here, only the saved level does.
    EXPECT_EQ(level().completes, 0);
}

// --- the availability-bound control -------------------------------------------

TEST_F(FacadeTest, TheBoundControlHidesInTheFirstFrameWithoutAVideoAndReturnsInTheFirstWithOne) {
    StartRun();
    a.t.engine.RegisterScene("Menu", [](Engine& e) {
        // The component sits on the parent and switches the child, so it goes on updating while
        // the button is hidden and can bring it back.
        auto& holder = e.CreateObject("FreeCash");
        holder.AddComponent<IsRewardedVideoAvailable>();
        e.CreateObject("Button", &holder);
    });
    a.t.engine.LoadSceneNow("Menu");
    GameObject& button = Obj("FreeCash/Button");
    a.t.Frames(1);
    EXPECT_FALSE(button.activeSelf());
    a.t.Seconds(0.95);  // AdMob fills 1 s after the start
    EXPECT_FALSE(button.activeSelf());
    // Steps one frame at a time and requires the button to stay hidden for as long as no video is
    // reported. When the loop ends, the video appeared during the frame just run, and the button
    // must already be visible without another one.
    while (!ads().CheckRewardedVideoAvaliable()) {
        EXPECT_FALSE(button.activeSelf());
        a.t.Frames(1);
    }
    EXPECT_TRUE(button.activeSelf());  // the frame that saw the video showed it
}

}  // namespace
