// The menu: drawing its pictures (once per run, at the first menu build),
// building and starting the whole scene, and one idle frame of it.
#include <benchmark/benchmark.h>

#include "MenuRun.h"
#include "platform/Pictures.h"
#include "scenes/MenuArt.h"
#include "scenes/Scenes.h"

namespace {


void BM_MenuPictures(benchmark::State& state) {
    MenuRun run;
    for (auto _ : state) {
        tw::Pictures::Of(*run.engine).Forget(*run.engine, Scenes::kLockIcon);  // so they are drawn again
        Scenes::DrawMenuPictures(*run.engine, run.content);
    }
}
BENCHMARK(BM_MenuPictures)->Unit(benchmark::kMillisecond);

void BM_MenuSceneBuildAndStart(benchmark::State& state) {
    MenuRun run;
    run.engine->LoadSceneNow(Scenes::Menu);  // pictures drawn once, as in a run
    for (auto _ : state) {
        if (!run.engine->LoadSceneNow(Scenes::Menu)) state.SkipWithError("the menu did not load");
        run.engine->RunFrames(1);
    }
    state.counters["objects"] = static_cast<double>(run.engine->FindAll("Text").size());
}
BENCHMARK(BM_MenuSceneBuildAndStart)->Unit(benchmark::kMillisecond);

void BM_MenuIdleFrame(benchmark::State& state) {
    MenuRun run;
    run.engine->LoadSceneNow(Scenes::Menu);
    run.engine->RunFrames(2);
    if (run.engine->activeSceneName() != Scenes::Menu || run.engine->suspended()) state.SkipWithError("not in the menu");
    for (auto _ : state) run.engine->RunFrames(1);
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
