// What a recorded game writes of its input: each outermost call once, at
// the step that consumes it; never what the game feeds itself in a step.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/core/InputTape.h"
#include "engine/ui/PointerDispatcher.h"

using namespace tw;

namespace {

struct InputTapeTest : ::testing::Test {
    InputTapeTest() {
        InputTape::Of(t.engine).SetSink(
            [this](std::int64_t step, const std::string& line) { lines.push_back(std::to_string(step) + " " + line); });
    }
    test::TestEngine t;
    backend::InputState& input = backend::InputState::Of(t.engine);
    std::vector<std::string> lines;
};

TEST_F(InputTapeTest, CallsBetweenStepsAreWrittenForTheNextStepOnce) {
    t.Frames(2);
    input.Feed(*backend::ParseKeyName("w"), true);
    input.MouseMotion(1.5f, -2.25f);
    input.SetGamepadConnected(false);  // no change: nothing to write
    // A finger routed to the pointer is one event, not also the input calls it makes.
    ui::PointerDispatcher::Of(t.engine).FingerDown(4, 10, 20, 640, 400);
    EXPECT_EQ(lines, (std::vector<std::string>{"3 feed 0 26 1", "3 motion 1.5 -2.25", "3 finger down 4 10 20 640 400"}));
}

TEST_F(InputTapeTest, WhatTheGameFeedsDuringAStepIsNotWritten) {
    struct Feeder : Behaviour<Feeder> {
        void Update() override { backend::InputState::Of(engine()).ReleaseAll(); }
    };
    t.engine.CreateObject("F").AddComponent<Feeder>();
    // Nor what an input hook other than the backend's polling does.
    t.engine.AddFrameHook(FramePhase::Input, [this] { input.SetFocused(true); });
    t.Frames(3);
    EXPECT_TRUE(lines.empty());
    t.engine.AddFrameHook(FramePhase::Input, [this] {
        InputTape::Polling polling(t.engine);
        input.AddWheel(1);
    });
    t.Frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"4 wheel 1"}));
}

}  // namespace
