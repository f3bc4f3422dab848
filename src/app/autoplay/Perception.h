#pragma once
// What the bot knows, and only what a player could: enemies it can see
// (inside the camera's view and far clip, not behind level geometry), the
// mini-map's dots (enemies within radar range, no line of sight needed),
// and where the last shot that hurt it came from.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace tw {
class Camera;
class PlayerLook;
}

namespace tw::autoplay {

struct SeenEnemy {
    int index = 0;
    Vec3 head;      // centre of the head's hit box
    Vec3 body;      // centre of the chest's hit box
    float distance = 0;
    bool headVisible = false;
    bool bodyVisible = false;
};

struct RadarDot {
    int index = 0;
    Vec3 position;
};

struct Sight {
    std::vector<SeenEnemy> seen;
    std::vector<RadarDot> radar;
};

// Radar range of the HUD's mini-map, in metres.
inline constexpr float kRadarRange = 45.0f;

// Looks once from the player's eyes through `camera`.
Sight Look(const PlayerLook& look, const Camera& camera);

}  // namespace tw::autoplay
