// Level play headless: one frame with 20 engaged enemies, and a whole level
// simulated against the wall clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/app/FileAssets.h"
#include "engine/audio/MemoryAudioDevice.h"
#include "kits/sound/SoundPackage.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/level/GameController.h"
#include "game/content/ContentLoader.h"
#include "game/state/StaticKey.h"
#include "platform/Log.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"
#include "scenes/Scenes.h"

namespace {

struct Level {
    explicit Level(int story, int levelToPlay) {
        tw::Log::SetStderr(getenv("TW_BENCH_LOG") != nullptr);
        content = Scenes::LoadGameContent(assets);
        engine = std::make_unique<tw::Engine>(tw::EngineConfig{.prefs = &prefs, .assets = &assets, .seed = 3});
        // As the headless game runs: the mix rendered into memory.
        tw::sound::SoundPackage::Of(*engine).UseDevice(std::make_shared<tw::MemoryAudioDevice>(tw::kAudioSampleRate, 2.0));
        Scenes::RegisterAll(*engine, content);
        engine->LoadSceneNow(Scenes::Splash);
        engine->RunFrames(1);
        AdsManager::instance()->Personal();
        prefs.SetInt(StaticKey::LastStoryIndex, story);
        prefs.SetInt(StaticKey::LevelToPlay, levelToPlay);
        prefs.SetInt(Keys::LastLevelIndex(story), levelToPlay - 1);
        engine->LoadSceneNow(content.stories.at(static_cast<std::size_t>(story)).storySceneName);
        engine->RunFrames(2);
    }
    tw::FpsPlayer& player() { return engine->Find(tw::kPlayerObject)->Child(tw::kFpsPlayer).Get<tw::FpsPlayer>(); }

    tw::FileAssets assets{TW_SOURCE_DIR "/assets"};
    Content content;
    tw::MemoryPrefs prefs;
    std::unique_ptr<tw::Engine> engine;
};

void BM_LevelFrame20EngagedEnemies(benchmark::State& state) {
    Level level(0, 1);  // three riflemen in sight of the start
    // Top the level up to twenty enemies in front of the player, all in sight.
    tw::GameObject& templates = *level.engine->Find("EnemyTemplates");
    tw::Vec3 at = level.player().transform().position();
    for (int i = static_cast<int>(tw::npc::ListEnemies().size()); i < 20; ++i) {
        float x = -12.0f + 4.0f * static_cast<float>(i % 7);
        float z = 12.0f + 4.0f * static_cast<float>(i / 7);
        tw::npc::SpawnEnemy(templates.GetChild(i % 3), {at.x + x, 0, at.z + z}, tw::Quat::Euler(0, 180, 0));
    }
    level.player().SetHitPoints(1e9f);  // keep the fight going...
    level.engine->Find("GameController")->Get<GameController>().levelTime = 1e9f;  // ...and the clock
    level.engine->RunFrames(600);       // everyone spots the player and engages
    int engaged = 0;
    for (const auto& e : tw::npc::ListEnemies()) engaged += e.state == tw::npc::EnemyState::Engaging ? 1 : 0;
    for (auto _ : state) level.engine->Step();
    state.counters["engaged"] = engaged;
    state.counters["timescale"] = level.engine->timeScale();
    state.counters["target_ms"] = 0.25;
}
BENCHMARK(BM_LevelFrame20EngagedEnemies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Story 1 level 1 left to run to its end (the player stands under fire):
// simulated seconds per wall-clock second.
void BM_WholeLevelSpeedup(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(0, 1);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        int frames = 0;
        while (level.engine->timeScale() != 0 && frames < 60 * 400) {
            level.engine->Step();
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += frames / 60.0;
    }
    state.counters["speedup_x"] = simulated / wall;
    state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = wall * 1e6 / (simulated * 60.0);
    state.counters["target_x"] = 1000;
}
BENCHMARK(BM_WholeLevelSpeedup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
