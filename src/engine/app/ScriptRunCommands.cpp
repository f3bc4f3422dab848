#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/app/ScriptCommands.h"
#include "engine/app/ScriptDriver.h"

namespace tw {
namespace {

std::string FramesRun(const Engine& engine, std::int64_t frames) {
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames") + ", frame " +
           std::to_string(engine.frameCount());
}

std::string RunFrames(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "N");
    std::int64_t n = args.IntIn(0, 0, ScriptArgs::kMaxFrames, "a frame count");
    for (std::int64_t i = 0; i < n; ++i) ctx.engine.Step();
    return "frame " + std::to_string(ctx.engine.frameCount());
}

// Frames of the game's loop until that much real (unscaled) time has
// passed: headless, ceil(seconds / step) steps; in a window, drawn frames
// on the wall clock, each running the steps its time owes. Real time also
// passes while the game is suspended.
std::string RunWait(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "SECONDS");
    const double seconds = args.Seconds(0);
    const double start = ctx.engine.realtimeSinceStartup();
    // Real time is a sum of float steps; the slack absorbs their rounding.
    const double until = seconds - 1e-6;
    std::int64_t frames = 0;
    while (ctx.engine.realtimeSinceStartup() - start < until) {
        ctx.driver.RunFrame();
        ++frames;
    }
    return FramesRun(ctx.engine, frames);
}

// Frames paced to the wall clock, for work that takes real time (files,
// transfers): one frame, then sleep out the rest of its 1/60 s.
std::string RunSleep(ScriptContext& ctx, const ScriptArgs& args) {
    using Clock = std::chrono::steady_clock;
    args.Need(1, "SECONDS");
    const double seconds = args.Seconds(0);
    const ScriptClock& clock = ctx.driver.clock();
    // Rounded up, so sixty periods are never short of a second.
    const auto period = std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto start = clock.now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = start;
    std::int64_t frames = 0;
    while (clock.now() < end) {
        ctx.engine.Step();
        ++frames;
        // A slow frame moves the schedule on rather than bursting to catch up.
        next = std::max(next + period, clock.now());
        clock.sleepUntil(std::min(next, end));
    }
    return FramesRun(ctx.engine, frames);
}

// The clocks: the logic's step, the steps run, the frames drawn, game and
// real time.
std::string QueryTime(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(0, "");
    const Engine& e = ctx.engine;
    char buf[160];
    std::snprintf(buf, sizeof buf, "step %.6f steps %lld drawn %lld time %.4f real %.4f", e.unscaledDeltaTime(),
                  static_cast<long long>(e.frameCount()), static_cast<long long>(e.drawnFrameCount()), e.time(),
                  e.realtimeSinceStartup());
    return buf;
}

std::string RunQuit(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(0, "");
    ctx.quit = true;
    return "exit 0";
}

}  // namespace

void AddRunCommands(ScriptDriver& driver) {
    driver.AddCommand("frames", RunFrames);
    driver.AddCommand("wait", RunWait);
    driver.AddCommand("sleep", RunSleep);
    driver.AddCommand("quit", RunQuit);
    driver.AddCommand("query", "time", QueryTime);
}

}  // namespace tw
