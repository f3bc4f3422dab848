#pragma once
// A level as the game's main thread plays it, for the benchmarks: the
// shipped content, the store in memory (or `store`), consent given on the splash, then
// `story`'s level scene with `levelToPlay` (1-based) selected and two
// frames run. The mix only advances here: a window renders it on the audio
// device's own thread, not in the frame (bench_mixing measures it).
#include <cstdlib>
#include <memory>

#include "engine/app/FileAssets.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/content/ContentLoader.h"
#include "game/state/StaticKey.h"
#include "kits/sound/NullAudioDevice.h"
#include "kits/sound/SoundPackage.h"
#include "platform/Log.h"
#include "platform/PlayerKit.h"
#include "scenes/Scenes.h"

namespace tw::bench {

struct LevelRun {
    LevelRun(int story, int levelToPlay, Prefs* store = nullptr) : active(store ? store : &prefs) {
        Log::SetStderr(std::getenv("TW_BENCH_LOG") != nullptr);
        content = Scenes::LoadGameContent(assets);
        engine = std::make_unique<Engine>(EngineConfig{.prefs = active, .assets = &assets, .seed = 3});
        sound::SoundPackage::Of(*engine).UseDevice(std::make_shared<sound::NullAudioDevice>());
        Scenes::RegisterAll(*engine, content);
        engine->LoadSceneNow(Scenes::Splash);
        engine->RunFrames(1);
        AdsManager::instance()->Personal();
        active->SetInt(StaticKey::LastStoryIndex, story);
        active->SetInt(StaticKey::LevelToPlay, levelToPlay);
        active->SetInt(Keys::LastLevelIndex(story), levelToPlay - 1);
        engine->LoadSceneNow(content.stories.at(static_cast<std::size_t>(story)).storySceneName);
        engine->RunFrames(2);
    }
    FpsPlayer& player() { return engine->Find(kPlayerObject)->Child(kFpsPlayer).Get<FpsPlayer>(); }

    FileAssets assets{TW_SOURCE_DIR "/assets"};
    Content content;
    MemoryPrefs prefs;
    Prefs* active;
    std::unique_ptr<Engine> engine;
};

}  // namespace tw::bench
