#pragma once
// Delivers an enemy death to the level, when the scene has one.
#include <string>

#include "platform/player/LevelEvents.h"

namespace tw::npc {

// Calls NPCDie on `level` (found at the enemy's set-up); does nothing
// without one. An error raised by the level is logged and stops there, so
// the shot that killed still completes.
void ReportKill(LevelEvents* level, const std::string& hitBody, float maximumDistance,
                const std::string& killBy);

}  // namespace tw::npc
