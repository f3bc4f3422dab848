// The fixed logic step: how many steps a drawn frame runs for its length,
// the cap that slows the game down instead, and presses seen by exactly one
// step however frames and steps fall.
#include <gtest/gtest.h>

#include <deque>

#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/core/StepAccumulator.h"

using namespace tw;

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(StepAccumulator, StepsPerFrameForFrameLengths) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // seconds each
        std::vector<int> steps;      // steps each runs
    };
    const Case cases[] = {
        {"60 Hz: one each", {kStep, kStep, kStep}, {1, 1, 1}},
        {"30 Hz: two each", {2 * kStep, 2 * kStep}, {2, 2}},
        {"144 Hz: some frames run none, none is lost", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0},
         {0, 0, 1, 0, 1}},
        {"a remainder is carried", {1.5 * kStep, 1.5 * kStep}, {1, 2}},
        {"capped at five, the debt dropped", {1.0, kStep}, {5, 1}},
        {"exactly five is not capped", {5 * kStep + 0.5 * kStep, 0.5 * kStep}, {5, 1}},
        {"a clock running back owes nothing", {-1.0, kStep}, {0, 1}},
    };
    for (const auto& c : cases) {
        StepAccumulator acc(kStep, 5);
        std::vector<int> got;
        for (double f : c.frames) got.push_back(acc.Advance(f));
        EXPECT_EQ(got, c.steps) << c.name;
    }
}

TEST(StepAccumulator, SixtySecondsAt144HzAre3600Steps) {
    StepAccumulator acc(kStep, 5);
    int steps = 0;
    for (int i = 0; i < 144 * 60; ++i) steps += acc.Advance(1 / 144.0);
    EXPECT_NEAR(steps, 3600, 1);
}

// Counts logic steps, renders and presses seen; events wait in a queue the
// Input hook drains, as a window's events wait in SDL's.
struct FrameFixture : ::testing::Test {
    struct Probe : Behaviour<Probe> {
        int* presses = nullptr;
        int* steps = nullptr;
        std::vector<float>* deltas = nullptr;
        void Update() override {
            ++*steps;
            deltas->push_back(engine().deltaTime());
            if (Input::current().Pressed(InputAction::Reload)) ++*presses;
        }
    };
    FrameFixture() {
        t.engine.AddFrameHook(FramePhase::Input, [this] {
            for (bool down : queue) backend::InputState::Of(t.engine).Feed(*backend::ParseKeyName("r"), down);
            queue.clear();
        });
        t.engine.AddFrameHook(FramePhase::Render, [this] { ++renders; });
        t.Load("S", [this](Engine& e) {
            auto& p = e.CreateObject("Probe").AddComponent<Probe>();
            p.presses = &presses;
            p.steps = &steps;
            p.deltas = &deltas;
        });
    }
    void Tap() { queue.insert(queue.end(), {true, false}); }
    test::TestEngine t;
    std::deque<bool> queue;
    int presses = 0, steps = 0, renders = 0;
    std::vector<float> deltas;
};

TEST_F(FrameFixture, AFrameOfSeveralStepsRendersOnceAndCountsAPressOnce) {
    Tap();
    t.engine.Frame(3 * kStep);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(presses, 1);
    for (float d : deltas) EXPECT_FLOAT_EQ(d, static_cast<float>(kStep));
    EXPECT_NEAR(t.engine.time(), 3 * kStep, 1e-6);
    EXPECT_EQ(t.engine.drawnFrameCount(), 1);
}

TEST_F(FrameFixture, AFrameOfNoStepsCarriesThePressToTheNextStep) {
    Tap();
    t.engine.Frame(0.3 * kStep);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(renders, 1);  // the last state drawn again
    EXPECT_EQ(presses, 0);
    t.engine.Frame(0.3 * kStep);
    t.engine.Frame(0.5 * kStep);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(presses, 1);
    t.engine.Frame(2 * kStep);
    EXPECT_EQ(presses, 1);
}

TEST_F(FrameFixture, AStallSlowsTheGameByTheCap) {
    t.engine.Frame(2.0);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(t.engine.time(), 5 * kStep, 1e-6);
    t.engine.Frame(kStep);  // nothing of the stall is still owed
    EXPECT_EQ(steps, 6);
}

TEST_F(FrameFixture, UnderASuspensionFramesRunNoStepAndOweNothingAfter) {
    t.engine.Frame(0.5 * kStep);
    t.engine.SetSuspended(true);
    t.engine.Frame(0.04);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(renders, 2);
    EXPECT_FLOAT_EQ(t.engine.unscaledDeltaTime(), 0.04f);  // the overlay's own clock
    EXPECT_EQ(t.engine.deltaTime(), 0.0f);
    t.engine.SetSuspended(false);
    t.engine.Frame(0.6 * kStep);
    EXPECT_EQ(steps, 0);  // the half step before the ad is forgotten
}

TEST(FixedStepEngine, OffTheWallClockAFrameIsOneStepAndRealTimeTheirSum) {
    test::TestEngine t;
    for (int i = 0; i < 120; ++i) t.engine.Frame();
    EXPECT_EQ(t.engine.frameCount(), 120);
    EXPECT_NEAR(t.engine.realtimeSinceStartup(), 2.0, 1e-5);
}

}  // namespace
