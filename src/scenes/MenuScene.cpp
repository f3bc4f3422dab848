// The menu scene's catalogues: the weapons (the sniper-mode level set-up
// reads them after the menu has ended, through registeredCatalogue()) and
// the quests.
#include "game/content/GameInventory.h"
#include "game/content/GameQuests.h"
#include "scenes/Scenes.h"

namespace Scenes {

void BuildMenu(tw::Engine& engine, const Content& content) {
    engine.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation = content.weapons;
    engine.CreateObject("GameQuests").AddComponent<GameQuests>().allQuestsInformation = content.quests;
}

}  // namespace Scenes
