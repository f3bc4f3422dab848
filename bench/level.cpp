// Level play headless: one frame with 20 engaged enemies, the frame's cost
// as the crowd and the level's boxes grow, and a whole level simulated
// against the wall clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "LevelRun.h"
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

using Level = tw::bench::LevelRun;

// Tops the level up to `enemies` enemies in front of the player, all within
// sight range, and adds `crates` low level boxes (below eye height, so they
// cost casts without hiding anyone) scattered over the ground around them.
void EngagedFrame(benchmark::State& state, int enemies, int crates) {
    Level level(0, 1);  // three riflemen in sight of the start
    tw::GameObject& templates = *level.engine->Find("EnemyTemplates");
    tw::Vec3 at = level.player().transform().position();
    // Twenty enemies keep the historical layout (seven a row, 4 m apart);
    // larger crowds stand in wider rows, 2.5 m apart.
    const int columns = enemies <= 20 ? 7 : 25;
    const float spacing = enemies <= 20 ? 4.0f : 2.5f;
    const float left = -0.5f * spacing * static_cast<float>(columns - 1);
    for (int i = static_cast<int>(tw::npc::ListEnemies().size()); i < enemies; ++i) {
        float x = (enemies <= 20 ? -12.0f : left) + spacing * static_cast<float>(i % columns);
        float z = 12.0f + spacing * static_cast<float>(i / columns);
        tw::npc::SpawnEnemy(templates.GetChild(i % 3), {at.x + x, 0, at.z + z}, tw::Quat::Euler(0, 180, 0));
    }
    if (crates > 0) {
        tw::GameObject& root = level.engine->CreateObject("BenchCrates");
        const int side = 40;
        for (int i = 0; i < crates; ++i) {
            tw::GameObject& o = level.engine->CreateObject("Crate" + std::to_string(i), &root);
            o.transform().localPosition = {at.x - 60.0f + 3.0f * static_cast<float>(i % side) + 0.7f,
                                           0.3f, at.z - 20.0f + 3.0f * static_cast<float>(i / side) + 1.1f};
            o.transform().localRotation = tw::Quat::Euler(0, 15.0f * static_cast<float>(i % 6), 0);
            auto& box = o.AddComponent<tw::BoxCollider>();
            box.size = {0.8f, 0.6f, 0.8f};
            box.layer = tw::Layer::Level;
        }
    }
    level.player().SetHitPoints(1e9f);  // keep the fight going...
    level.engine->Find("GameController")->Get<GameController>().levelTime = 1e9f;  // ...and the clock
    level.engine->RunFrames(600);       // everyone spots the player and engages
    int engaged = 0;
    for (const auto& e : tw::npc::ListEnemies()) engaged += e.state == tw::npc::EnemyState::Engaging ? 1 : 0;
    // A digest of the fight after the run-in (every enemy's state, health
    // and place, the player's hit points): equal digests, equal fights, so
    // a faster build can show it changed nothing.
    std::uint32_t digest = 2166136261u;
    auto mix = [&digest](float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        digest = (digest ^ bits) * 16777619u;
    };
    for (const auto& e : tw::npc::ListEnemies()) {
        mix(static_cast<float>(e.state));
        mix(e.health);
        mix(e.position.x);
        mix(e.position.z);
    }
    mix(level.player().hitPoints());
    state.counters["digest"] = static_cast<double>(digest % 1000000u);
    for (auto _ : state) level.engine->Step();
    state.counters["enemies"] = enemies;
    state.counters["engaged"] = engaged;
    state.counters["timescale"] = level.engine->timeScale();
}

void BM_LevelFrame20EngagedEnemies(benchmark::State& state) {
    EngagedFrame(state, 20, 0);
    state.counters["target_ms"] = 0.012;
}
BENCHMARK(BM_LevelFrame20EngagedEnemies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The cost curve: a frame should grow about linearly with the enemies, so
// the seconds an enemy (s_per_enemy) stay flat from 20 to 2,000.
void BM_LevelFrameEnemies(benchmark::State& state) {
    const auto enemies = state.range(0);
    EngagedFrame(state, static_cast<int>(enemies), 0);
    state.counters["target_ms"] = enemies == 500 ? 0.25 : enemies == 2000 ? 1.2 : 0;
    state.counters["s_per_enemy"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(enemies),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrameEnemies)->Arg(20)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Level geometry should cost little per box once the level is built.
void BM_LevelFrame200Enemies1000Boxes(benchmark::State& state) {
    EngagedFrame(state, 200, 1000);
    state.counters["target_ms"] = 0.25;
}
BENCHMARK(BM_LevelFrame200Enemies1000Boxes)->Unit(benchmark::kMicrosecond);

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
