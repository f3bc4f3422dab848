/*
 * Forwards a kill to the level unchanged and catches what derives from std::exception, so the
 * caller's remaining work on the death still runs.
 */
#include "kits/npc/KillReport.h"

#include <exception>

#include "platform/Log.h"
#include "platform/player/LevelEvents.h"

namespace tw::npc {

void ReportKill(LevelEvents* level, const std::string& hitBody, float maximumDistance,
                const std::string& killBy) {
    if (!level) return;
    try {
        level->NPCDie(hitBody, maximumDistance, killBy);
    } catch (const std::exception& e) {
        Log::Error(std::string("NPCDie failed: ") + e.what());
    }
}

}  // namespace tw::npc
