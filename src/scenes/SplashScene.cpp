// The first scene: it holds the long-lived objects of the whole run. The
// first-run writer comes first so its step runs before anything reads the
// keys it seeds.
#include "game/content/GameData.h"
#include "game/state/CreatePlayerPrefab.h"
#include "game/state/GameEconomy.h"
#include "game/state/GamePlayTime.h"
#include "game/state/GameScore.h"
#include "scenes/Scenes.h"

namespace Scenes {

void BuildSplash(tw::Engine& engine, const Content& content) {
    engine.CreateObject("CreatePlayerPrefab").AddComponent<CreatePlayerPrefab>();

    auto& data = engine.CreateObject("GameData").AddComponent<GameData>();
    data.allStoryInformation = content.stories;

    engine.CreateObject("GameEconomy").AddComponent<GameEconomy>();
    engine.CreateObject("GameScore").AddComponent<GameScore>();
    engine.CreateObject("GamePlayTime").AddComponent<GamePlayTime>();
}

}  // namespace Scenes
