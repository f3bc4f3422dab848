// Reading a downloaded document of many shallow rows: the promotion
// catalogue at the download cap. Target: linear in its size, a 1 MB
// document of 340,001 empty rows within 100 ms (the catalogue itself is
// refused for its rows, after the parse), and none of it on a frame: the
// frames beside a parse on the worker threads stay as short as idle ones.
#include "platform/JsonRecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/store/MemoryPrefs.h"
#include "game/promo/GameInfo.h"
#include "platform/Background.h"
#include "platform/Engine.h"

namespace {

std::string Rows(int n) {
    std::string text = R"({"gameInfo": [)";
    text.reserve(static_cast<std::size_t>(n) * 3 + 16);
    for (int i = 0; i < n; ++i) text += i ? ",{}" : "{}";
    return text + "]}";
}

void BM_ParseRows(benchmark::State& state) {
    const std::string text = Rows(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tw::ParseJsonDocument(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRows)->Arg(1000)->Arg(34'000)->Arg(340'001)->Unit(benchmark::kMillisecond);

// One parse of the catalogue at the cap per iteration, on the workers, timed
// to the frame that hands it back; the counters are the frames beside it
// (the slowest one is the machine's scheduling as much as the game's).
void BM_FramesWhileTheCatalogueParses(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    tw::MemoryPrefs prefs;
    tw::Engine engine(tw::EngineConfig{.prefs = &prefs});
    engine.RegisterScene("Empty", [](tw::Engine&) {});
    engine.LoadSceneNow("Empty");
    const std::string text = Rows(340'001);
    std::vector<double> frames;
    for (auto _ : state) {
        bool done = false;
        const auto start = Clock::now();
        tw::Background::Run(
            engine, [&text] { ParseAllGamesInfo(text); }, [&done](std::exception_ptr) { done = true; });
        while (!done) {
            const auto t0 = Clock::now();
            engine.Step();
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["p999_frame_us"] = frames.empty() ? 0 : frames[frames.size() * 999 / 1000];
    state.counters["slowest_frame_us"] = frames.empty() ? 0 : frames.back();
}
BENCHMARK(BM_FramesWhileTheCatalogueParses)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
