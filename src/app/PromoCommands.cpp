// Script commands for downloads and the data folder: await net, expect file.
#include <algorithm>
#include <chrono>
#include <string>

#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "platform/Background.h"
#include "platform/Files.h"
#include "platform/Http.h"

namespace tw {

namespace {

constexpr double kAwaitNetLimitSeconds = 30.0;

// Frames paced to the wall clock until no transfer is in flight, no
// background work (a picture's decode) is left and every completion has
// been handled; a failure after the limit. At least one
// frame runs, so components waiting to start get to issue theirs.
std::string AwaitNet(ScriptContext& ctx, const ScriptArgs& args) {
    using Clock = std::chrono::steady_clock;
    args.Need(0, "");
    const ScriptClock& clock = ctx.driver.clock();
    const auto period = std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto start = clock.now();
    const auto limit = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kAwaitNetLimitSeconds));
    auto next = start;
    std::int64_t frames = 0;
    do {
        if (clock.now() >= limit) {
            throw ScriptError("expected the transfers to finish within 30 s, got " +
                              std::to_string(Http::Busy(ctx.engine) + Background::Busy(ctx.engine)) + " still busy");
        }
        ctx.engine.Step();
        ++frames;
        next = std::max(next + period, clock.now());
        clock.sleepUntil(next);
    } while (Http::Busy(ctx.engine) > 0 || Background::Busy(ctx.engine) > 0);
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames") + ", frame " +
           std::to_string(ctx.engine.frameCount());
}

std::string ExpectFile(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "NAME exists|missing");
    const std::string& name = args.at(0);
    const std::string& want = args.at(1);
    if (want != "exists" && want != "missing") args.Bad(1, "exists or missing");
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        args.Bad(0, "a file name in the data folder");
    }
    const bool exists = Files::Exists(ctx.engine, Files::PersistentDataPath(ctx.engine) + "/" + name);
    ExpectScriptValue(name + " " + want, name + (exists ? " exists" : " missing"));
    return "ok";
}

}  // namespace

void AddPromoCommands(ScriptDriver& driver) {
    driver.AddCommand("await", "net", AwaitNet);
    driver.AddCommand("expect", "file", ExpectFile);
}

}  // namespace tw
