#pragma once
// A headless engine on the in-memory store with a seeded random source,
// for unit and scene tests.
#include <functional>
#include <memory>
#include <string>

#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw::test {

struct TestEngine {
    explicit TestEngine(std::uint64_t seed = 1, const Assets* assets = nullptr)
        : engine({.prefs = &prefs, .assets = assets, .seed = seed}) {}

    // Registers `build` as scene `name` and loads it now.
    void Load(const std::string& name, std::function<void(Engine&)> build) {
        engine.RegisterScene(name, std::move(build));
        engine.LoadSceneNow(name);
    }
    void Frames(int n) { engine.RunFrames(n); }
    // Frames for `seconds` of unscaled time at the fixed step.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    MemoryPrefs prefs;
    Engine engine;
};

}  // namespace tw::test
