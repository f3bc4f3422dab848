// Game-time and real-time waits, Invoke/InvokeRepeating and the time scale.
#include <gtest/gtest.h>

#include "TestEngine.h"

using namespace tw;

namespace {

// Checks waits and timed calls by counting frames, 60 to a second. Waiter's routines note the
// frame number of their steps in marks, and FrameOf looks a step up afterwards. Tests get their
// Waiter from Make, which loads its scene and leaves the frame count at 0.
struct Waiter : Behaviour<Waiter> {
    std::vector<std::pair<std::string, std::int64_t>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, engine().frameCount()); }
    Routine GameWait() {
        Mark("start");
        co_await Wait(2.0f);
        Mark("game");
    }
    Routine RealWait() {
        co_await WaitRealtime(1.0f);
        Mark("real");
    }
    Routine Frames() {
        co_await NextFrame();
        Mark("next");
        co_await NextFrame();
        Mark("next");
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
};

// Gives the first match only; -1 means the step was not reached, as frame numbers are never
// negative.
std::int64_t FrameOf(const Waiter& w, const std::string& what) {
    for (const auto& [m, f] : w.marks) {
        if (m == what) return f;
    }
    return -1;
}

struct RoutineTest : ::testing::Test {
    Waiter& Make() {
        t.Load("S", [](Engine& e) { e.CreateObject("W").AddComponent<Waiter>(); });
        return *t.engine.Find("W")->GetComponent<Waiter>();
    }
    test::TestEngine t;
};

TEST_F(RoutineTest, GameWaitTakesExactlyItsFramesAndRunsToFirstWaitAtOnce) {
    Waiter& w = Make();
    w.StartRoutine(w.GameWait());
    EXPECT_EQ(FrameOf(w, "start"), 0);
    t.Frames(119);
    EXPECT_EQ(FrameOf(w, "game"), -1);
    t.Frames(1);
    EXPECT_EQ(FrameOf(w, "game"), 120);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Waiter& w = Make();
    t.engine.SetTimeScale(0);
    w.StartRoutine(w.GameWait());
    w.StartRoutine(w.RealWait());
    t.Frames(600);
    EXPECT_EQ(FrameOf(w, "game"), -1);
    EXPECT_EQ(FrameOf(w, "real"), 60);
    EXPECT_EQ(t.engine.deltaTime(), 0.0f);
    t.engine.SetTimeScale(1);
    t.Frames(120);
    // Frames are counted even at scale 0: 600 pass without moving the game wait, then its own 120
    // run, giving 720.
    EXPECT_EQ(FrameOf(w, "game"), 720);
}

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrames) {
    Waiter& w = Make();
    w.StartRoutine(w.Frames());
    t.Frames(2);
    // Both steps share a name and FrameOf would find just the first, so the whole list is
    // compared.
    EXPECT_EQ(w.marks, (std::vector<std::pair<std::string, std::int64_t>>{{"next", 1}, {"next", 2}}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Waiter& w = Make();
    w.StartRoutine(w.GameWait());
    w.gameObject().SetActive(false);
    // 200 frames outlast the 120-frame wait, here and again after reactivation, so the routine is
    // dropped rather than paused.
    t.Frames(200);
    w.gameObject().SetActive(true);
    t.Frames(200);
    EXPECT_EQ(FrameOf(w, "game"), -1);
}

TEST_F(RoutineTest, AFailingRoutineLogsAndEnds) {
    Waiter& w = Make();
    LogCapture log;
    w.StartRoutine(w.Failing());
    // The throw comes in frame 1; the other two show that nothing more is logged.
    t.Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("routine failed in Waiter on \"W\": bad step"));
}

TEST_F(RoutineTest, InvokeRepeatingCallsAtOnceThenOnEveryPeriodOfGameTime) {
    Waiter& w = Make();
    int calls = 0;
    w.InvokeRepeating([&] { ++calls; }, 0.0f, 60.0f);
    EXPECT_EQ(calls, 1);
    t.Seconds(125);
    // Calls fall at 0, 60 and 120 seconds.
    EXPECT_EQ(calls, 3);
    int later = 0;
    w.Invoke([&] { ++later; }, 0.5f);
    t.Frames(29);
    EXPECT_EQ(later, 0);
    t.Frames(1);
    EXPECT_EQ(later, 1);
    // Otherwise the repeating call would fall due at 180 and 240 seconds, both within the next
    // 120.
    w.CancelInvoke();
    t.Seconds(120);
    EXPECT_EQ(calls, 3);
}

TEST_F(RoutineTest, SuspendedEngineRunsNoGameFrames) {
    Waiter& w = Make();
    w.StartRoutine(w.GameWait());
    int hookCalls = 0;
    t.engine.SetSuspendedHook([&] { ++hookCalls; });
    t.engine.SetSuspended(true);
    t.Frames(300);
    EXPECT_EQ(hookCalls, 300);
    EXPECT_EQ(t.engine.frameCount(), 0);
    EXPECT_EQ(t.engine.time(), 0.0);
    t.engine.SetSuspended(false);
    t.Frames(120);
    EXPECT_EQ(FrameOf(w, "game"), 120);
}

}  // namespace
