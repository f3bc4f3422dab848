// The menu: drawing its pictures (once per run, at the first menu build),
// building and starting the whole scene, and one idle frame of it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/app/FileAssets.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "scenes/MenuArt.h"
#include "scenes/Scenes.h"

namespace {

struct MenuRun {
    MenuRun() {
        tw::Log::SetStderr(getenv("TW_BENCH_LOG") != nullptr);
        content = Scenes::LoadGameContent(assets);
        engine = std::make_unique<tw::Engine>(tw::EngineConfig{.prefs = &prefs, .assets = &assets, .seed = 3});
        Scenes::RegisterAll(*engine, content);
        engine->LoadSceneNow(Scenes::Splash);
        engine->RunFrames(1);
        AdsManager::instance()->Personal();
    }
    tw::FileAssets assets{TW_SOURCE_DIR "/assets"};
    Content content;
    tw::MemoryPrefs prefs;
    std::unique_ptr<tw::Engine> engine;
};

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
