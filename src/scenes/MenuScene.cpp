// The menu scene, for now its catalogues only: the weapons (which sniper
// mode reads after the menu has ended) and the quests.
#include "game/content/GameInventory.h"
#include "game/content/GameQuests.h"
#include "scenes/Scenes.h"

namespace Scenes {

void BuildMenu(tw::Engine& engine, const Content& content) {
    engine.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation = content.weapons;
    engine.CreateObject("GameQuests").AddComponent<GameQuests>().allQuestsInformation = content.quests;
}

}  // namespace Scenes
