#pragma once
// Runs a test engine until its downloads and background work (decodes,
// parses) are over: wait (blocking, not stepping) for the transfers and
// the workers, then one frame to deliver them, and again while anything is
// busy. Game time moves only by those frames.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/BackgroundWait.h"
#include "engine/net/NetWait.h"
#include "platform/Background.h"
#include "platform/Engine.h"
#include "platform/Http.h"

namespace tw::test {

// The frames it took; fails the test when a transfer hangs.
inline int SettleNet(Engine& engine, int maxFrames = 100) {
    int frames = 0;
    do {
        EXPECT_TRUE(net::WaitForTransfers(engine, std::chrono::seconds(20))) << "a transfer did not finish";
        EXPECT_TRUE(WaitForBackground(engine, std::chrono::seconds(20))) << "background work did not finish";
        engine.Step();
        ++frames;
    } while ((Http::Busy(engine) > 0 || Background::Busy(engine) > 0) && frames < maxFrames);
    EXPECT_EQ(Http::Busy(engine), 0);
    EXPECT_EQ(Background::Busy(engine), 0);
    return frames;
}

}  // namespace tw::test
