#pragma once
// The game up to its menu on the in-memory store, for the benchmarks: the
// shipped content, the first scene's long-lived objects, consent given.
#include <cstdlib>
#include <memory>

#include "engine/app/FileAssets.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"

struct MenuRun {
    // With `enterMenu`, the menu scene loaded and started too.
    explicit MenuRun(bool enterMenu = false) {
        tw::Log::SetStderr(getenv("TW_BENCH_LOG") != nullptr);
        content = Scenes::LoadGameContent(assets);
        engine = std::make_unique<tw::Engine>(tw::EngineConfig{.prefs = &prefs, .assets = &assets, .seed = 3});
        Scenes::RegisterAll(*engine, content);
        engine->LoadSceneNow(Scenes::Splash);
        engine->RunFrames(1);
        AdsManager::instance()->Personal();
        if (enterMenu) {
            engine->LoadSceneNow(Scenes::Menu);
            engine->RunFrames(2);
        }
    }
    tw::FileAssets assets{TW_SOURCE_DIR "/assets"};
    Content content;
    tw::MemoryPrefs prefs;
    std::unique_ptr<tw::Engine> engine;
};
