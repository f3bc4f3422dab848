#pragma once
// Per-level enemy tuning, carried by each level object under "AllLevels"
// so the difficulty curve is data of the scene.
#include "platform/NpcKit.h"

class LevelTuning final : public tw::Behaviour<LevelTuning> {
public:
    tw::npc::EnemyTuning tuning;
};
