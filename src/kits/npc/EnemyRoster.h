#pragma once
// The spawned enemies of the running scene, in spawn order. Indexes stay
// put while the scene lives; the first enemy of a new scene starts over.
#include <vector>

#include "platform/Ref.h"

namespace tw::npc {

class NpcEnemy;

struct EnemyRoster {
    std::vector<Ref<NpcEnemy>> entries;
};

EnemyRoster& Roster();
// Adds `enemy` and returns its index.
int Enlist(NpcEnemy& enemy);

}  // namespace tw::npc
