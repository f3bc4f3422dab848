// One headless frame of a scene with 1,000 objects, each with one component.
#include <benchmark/benchmark.h>

#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// Turns a thousand children of one root every step, so the timed loop pays for an Update and a
// rotation write on each.
struct Spinner : tw::Behaviour<Spinner> {
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine().deltaTime();
        transform().localRotation = tw::Quat::Euler(0, angle, 0);
    }
};

void BM_Frame1000Objects(benchmark::State& state) {
    tw::Log::SetStderr(false);
    tw::MemoryPrefs prefs;
    tw::Engine engine({.prefs = &prefs});
    engine.RegisterScene("Bench", [](tw::Engine& e) {
        auto& root = e.CreateObject("Root");
        // The root carries no Spinner, so 1,001 objects give 1,000 updates.
        for (int i = 0; i < 1000; ++i) e.CreateObject("O" + std::to_string(i), &root).AddComponent<Spinner>();
    });
    engine.LoadSceneNow("Bench");
    // These two frames stay outside the timing.
    engine.RunFrames(2);
    for (auto _ : state) engine.Step();
    // In milliseconds, so 200 on the microsecond scale reported; nothing enforces it.
    state.counters["target_ms"] = 0.2;
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
