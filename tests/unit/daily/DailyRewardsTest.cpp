// The daily-reward package: the calendar file, one claim per calendar day
// on its own clock, the day number that advances and wraps, its keys in the
// store, and the claim event's subscriptions.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "MemoryAssets.h"
#include "kits/daily/DailyCalendar.h"
#include "kits/daily/DailyRewardPanel.h"
#include "kits/daily/DailyTestControl.h"
#include "platform/DailyReward.h"
#include "platform/Log.h"
#include "platform/Ui.h"

using namespace tw;
using namespace tw::daily;

namespace {

using test::MemoryAssets;

// Checks the path from calendar file to claim, store and panel. An AppRun builds an engine on
// in-memory assets and preferences, and the tests then work through Rewards() and the control
// functions, which act on state not passed to them. Time moves only when a test moves the clock,
// so each expected day number follows from the start at day 1000. The last test drives the same
// claim through a button.
constexpr const char* kThreeDays =
    R"({"days": [{"unit": "Cash", "amount": 200}, {"unit": "Garnade", "amount": 2}, {"unit": "Medals", "amount": 3}]})";

// A run of the app on `prefs` with a three-day calendar, its clock on day 1000.
struct AppRun {
    // With a shared store, a later run finds what an earlier one saved; without one, the run
    // starts on its own empty store.
    explicit AppRun(MemoryPrefs* shared = nullptr)
        : engine({.prefs = shared ? shared : &own, .assets = &assets, .seed = 1}) {
        control::SetClock([] { return std::int64_t{1000}; });
    }
    MemoryAssets assets = [] {
        MemoryAssets a;
        a.files[kCalendarFile] = kThreeDays;
        return a;
    }();
    MemoryPrefs own;
    // Must stay the last member: it is built from pointers to assets and own, so both have to
    // exist before it and be destroyed after it.
    Engine engine;
};

// Claims once a day for the given number of days and returns the day numbers the event reported.
// It leaves the clock that many days further on. Owner 1 must be free when this is called: a
// second subscription for an owner keeps the old handler, and the list would stay empty.
std::vector<int> ClaimDays(int claims) {
    std::vector<int> days;
    int token = Rewards().Subscribe(1, [&](int day) { days.push_back(day); });
    for (int i = 0; i < claims; ++i) {
        EXPECT_TRUE(control::Claim());
        EXPECT_FALSE(control::Claim()) << "a second claim on the same day";
        control::MoveClockDays(1);
    }
    // The handler writes to the local list, so it must be gone before the function returns.
    Rewards().Unsubscribe(token);
    return days;
}

TEST(DailyCalendar, TheShippedCalendarHasSevenDaysOfTheThreeUnits) {
    FileAssets shipped = test::ShippedAssets();
    auto days = LoadCalendar(&shipped);
    ASSERT_EQ(days.size(), 7u);
    // The set drops repeats, so the seven days must use exactly these three units between them.
    std::set<std::string> units;
    for (const auto& d : days) units.insert(d.unit);
    EXPECT_EQ(units, (std::set<std::string>{"Cash", "Garnade", "Medals"}));
}

// One bad entry empties the whole calendar, even after a good one, as in the case of days[1].
// Positions in the messages count from 0, while GetReward counts days from 1; $ stands for the
// file as a whole.
TEST(DailyCalendar, ABrokenCalendarIsEmptyWithOneLineNamingTheFault) {
    struct Case {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"dayz": []})", "content/daily_rewards.json: days: must be a list of at least one day"},
        {R"({"days": []})", "content/daily_rewards.json: days: must be a list of at least one day"},
        {R"({"days": [{"unit": "Cash", "amount": 1}, {"unit": 5, "amount": 1}]})",
         "content/daily_rewards.json: days[1].unit: must be a text"},
        {R"({"days": [{"unit": "Cash", "amount": -1}]})",
         "content/daily_rewards.json: days[0].amount: must be a whole number, 0 or more"},
        {R"({"days": [{"unit": "Cash", "amount": 1.5}]})",
         "content/daily_rewards.json: days[0].amount: must be a whole number, 0 or more"},
        {R"({"days": [{"unit": "Cash"}]})", "content/daily_rewards.json: days[0].amount: must be a whole number, 0 or more"},
        {R"({"days": [)", "content/daily_rewards.json: $: not valid JSON"},
    };
    for (const auto& c : cases) {
        MemoryAssets assets;
        assets.files[kCalendarFile] = c.json;
        // A fresh capture for each case keeps the error count at 1 rather than adding up over the
        // loop.
        LogCapture log;
        EXPECT_TRUE(LoadCalendar(&assets).empty()) << c.json;
        EXPECT_TRUE(log.Contains(c.line)) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.json;
    }
    MemoryAssets none;
    LogCapture log;
    EXPECT_TRUE(LoadCalendar(&none).empty());
    EXPECT_TRUE(log.Contains("content/daily_rewards.json: $: file is missing"));
}

TEST(DailyRewards, OneClaimPerDayAdvancingTheDayAndWrappingAfterTheLast) {
    AppRun run;
    EXPECT_EQ(Rewards().DayCount(), 3);
    EXPECT_EQ(Rewards().GetReward(2).unit, "Garnade");
    EXPECT_EQ(Rewards().GetReward(2).amount, 2);
    // Valid days are 1 to 3 here, so 0 and 4 are the nearest numbers outside on either side.
    EXPECT_THROW(Rewards().GetReward(0), std::out_of_range);
    EXPECT_THROW(Rewards().GetReward(4), std::out_of_range);

    EXPECT_EQ(ClaimDays(5), (std::vector<int>{1, 2, 3, 1, 2}));
    // Five claims on days 1000 to 1004 end on reward 2, so reward 3 is next and 1004 is the last
    // claim day.
    EXPECT_EQ(run.own.GetInt("daily.nextDay", 0), 3);
    EXPECT_EQ(run.own.GetInt("daily.lastClaimDay", 0), 1004);
}

TEST(DailyRewards, TheStateOutlivesTheRunAndAClockSetBackOpensNoNewDay) {
    MemoryPrefs store;
    {
        // The inner scope ends the first run before the second opens the same store.
        AppRun first(&store);
        EXPECT_EQ(ClaimDays(2), (std::vector<int>{1, 2}));  // days 1000 and 1001
    }
    AppRun second(&store);
    // The constructor has just set day 1000; this puts the clock on the day of the last claim.
    control::SetClock([] { return std::int64_t{1001}; });
    EXPECT_FALSE(Rewards().CanClaim());
    control::MoveClockDays(-5);
    EXPECT_FALSE(control::Claim());
    // Moves add up: 1001 - 5 + 6 = 1002, the first day after the last claim.
    control::MoveClockDays(6);
    EXPECT_EQ(Rewards().NextDay(), 3);
    EXPECT_EQ(ClaimDays(1), std::vector<int>{3});
}

TEST(DailyRewards, AStoredDayOutsideTheCalendarStartsItAgain) {
    AppRun run;
    // The calendar has days 1 to 3. Writing to the store after the engine is built also shows that
    // NextDay reads the stored value when asked.
    for (int bad : {0, 4, -7}) {
        run.own.SetInt("daily.nextDay", bad);
        EXPECT_EQ(Rewards().NextDay(), 1) << bad;
    }
    // The text spells today's number, so converting it to a number would block the claim.
    run.own.SetString("daily.lastClaimDay", "1000");  // wrong kind: never claimed
    EXPECT_TRUE(Rewards().CanClaim());
}

TEST(DailyRewards, SubscriptionsArePerOwnerAndAFailingHandlerDoesNotStopTheOthers) {
    AppRun run;
    std::vector<std::string> calls;
    int a = Rewards().Subscribe(10, [&](int) { calls.push_back("a"); });
    // The same owner gets its existing token back, and the first handler stays: the claim below
    // records "a", not "a again".
    EXPECT_EQ(Rewards().Subscribe(10, [&](int) { calls.push_back("a again"); }), a);
    Rewards().Subscribe(11, [&](int) {
        calls.push_back("b");
        throw std::runtime_error("broken");
    });
    // Declared before the subscription because the handler captures it by reference and reads the
    // token only when the event runs.
    int c = 0;
    c = Rewards().Subscribe(12, [&](int) {
        calls.push_back("c");
        Rewards().Unsubscribe(c);  // leaving from inside the event
    });
    EXPECT_EQ(Rewards().SubscriberCount(), 3);

    LogCapture log;
    EXPECT_TRUE(control::Claim());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(log.Contains("daily: claim handler failed: broken"));

    Rewards().Unsubscribe(a);
    control::MoveClockDays(1);
    calls.clear();
    EXPECT_TRUE(control::Claim());
    // The first handler was removed just above and the third removed itself during the first
    // claim. The second remains although it threw.
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST(DailyRewards, WithoutACalendarNothingCanBeClaimed) {
    MemoryPrefs prefs;
    MemoryAssets empty;
    LogCapture log;
    Engine engine({.prefs = &prefs, .assets = &empty, .seed = 1});
    int events = 0;
    Rewards().Subscribe(1, [&](int) { ++events; });
    EXPECT_FALSE(control::Claim());
    EXPECT_EQ(events, 0);
    // A refused claim must leave the store untouched, not just return false.
    EXPECT_TRUE(prefs.All().empty());
}

}  // namespace

namespace {

TEST(DailyRewardPanel, TheClaimButtonTakesTodaysClaimAndThenWaitsForTomorrow) {
    AppRun run;
    DailyRewardPanel* panel = nullptr;
    // The builder fills panel by reference, so the pointer is usable only after LoadSceneNow has
    // run it.
    run.engine.RegisterScene("Menu", [&](Engine& e) {
        auto& o = e.CreateObject("dailyRewardPanel");
        panel = &o.AddComponent<DailyRewardPanel>();
        panel->dayText = &e.CreateObject("Day", &o).AddComponent<ui::Text>();
        auto& button = e.CreateObject("Claim", &o).AddComponent<ui::Button>();
        button.onClick.AddBinding(o, "Claim");
        panel->claimButton = &button;
    });
    run.engine.LoadSceneNow("Menu");
    run.engine.RunFrames(1);
    int paid = 0;
    Rewards().Subscribe(1, [&](int) { ++paid; });
    EXPECT_EQ(panel->dayText->text, "Day 1: 200 Cash");
    EXPECT_TRUE(panel->claimButton->Press());
    EXPECT_EQ(paid, 1);
    // The text changes within the press itself; no frame runs in between.
    EXPECT_EQ(panel->dayText->text, "Claimed today. Next: Day 2: 2 Garnade");
    EXPECT_FALSE(panel->claimButton->Press());
    control::MoveClockDays(1);
    // The panel needs a frame to notice the new day and open its button again.
    run.engine.RunFrames(1);
    EXPECT_TRUE(panel->claimButton->interactable);
}

}  // namespace
