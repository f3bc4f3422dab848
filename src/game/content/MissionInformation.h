#pragma once
// A grouping of levels into a mission; kept for the record set, nothing plays it.
#include <string>
#include <vector>

#include "game/content/LevelInformation.h"

namespace Mission {

struct MissionInformation {
    std::string missionNo;
    std::string missionName;
    std::vector<Level::LevelInformation> allLevelInformation;
};

}  // namespace Mission
