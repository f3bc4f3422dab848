#include "kits/npc/KillReport.h"

#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/player/LevelEvents.h"

namespace tw::npc {

void ReportKill(const std::string& hitBody, float maximumDistance, const std::string& killBy) {
    LevelEvents* reporter = FindLevelEvents();
    if (!reporter) return;
    try {
        reporter->NPCDie(hitBody, maximumDistance, killBy);
    } catch (const std::exception& e) {
        Log::Error(std::string("NPCDie failed: ") + e.what());
    }
}

}  // namespace tw::npc
