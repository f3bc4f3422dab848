#pragma once
// One quest: a lifetime goal and the medals it pays once reached.
#include <string>

#include "game/content/Enums.h"

namespace Quests {

struct QuestsInformation {
    std::string questsNo;
    std::string questsDescription;
    int target = 0;
    // Qualified: the field shares its name with its type.
    ::questType questType = ::questType::Kill;
    int reward = 0;
};

}  // namespace Quests
