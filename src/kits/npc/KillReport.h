#pragma once
// Delivers an enemy death to the level, when the scene has one.
#include <string>

namespace tw::npc {

// Calls NPCDie on the LevelEvents of the object named "GameController";
// does nothing when there is none. An error raised by the level is logged
// and stops there, so the shot that killed still completes.
void ReportKill(const std::string& hitBody, float maximumDistance, const std::string& killBy);

}  // namespace tw::npc
