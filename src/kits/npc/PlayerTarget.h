#pragma once
// Where the enemies' target is: the player kit's character under "Player".
#include <optional>

#include "platform/Damage.h"
#include "platform/Math.h"

namespace tw::npc {

struct PlayerTarget {
    Damageable* body = nullptr;  // takes the enemies' hits
    Vec3 eye;                    // what enemies look and aim at
    Vec3 position;               // the body's position
};

// The live player this frame: "FPS Player" under the active "Player" (or
// the first Damageable below it), aimed at "FPS Camera" when present.
// The lookup is shared by every enemy for the frame.
std::optional<PlayerTarget> LocatePlayer();

}  // namespace tw::npc
