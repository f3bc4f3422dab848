#pragma once
// Where things stand in a level: the player's two start poses, the
// campaign and sniper spawn points, the props, and the enemies' tuning.
// One StoryLayout per story, one LevelLayout per level, in level order.
#include <string>
#include <vector>

#include "platform/Math.h"

struct LayoutPose {
    tw::Vec3 position;
    tw::Vec3 rotation;  // Euler degrees: pitch, yaw, roll
};

struct LayoutSpawn {
    tw::Vec3 position;
    float yaw = 0;
};

struct LayoutProp {
    std::string kind;  // "building", "cover", "crate", "tower"...
    tw::Vec3 position; // centre of the footprint, on the ground
    tw::Vec3 size;
    float yaw = 0;
};

// Multipliers on the enemy templates' own figures; the difficulty curve.
struct EnemyTuning {
    float accuracy = 1;
    float damage = 1;
    float reactionTime = 1;
};

struct LevelLayout {
    tw::Vec3 boundsMin;
    tw::Vec3 boundsMax;
    LayoutPose PlayerPosition;
    LayoutPose PlayerPositionSniper;
    std::vector<LayoutSpawn> LevelEnemy;
    std::vector<LayoutSpawn> LevelEnemySniper;
    std::vector<LayoutProp> props;
    EnemyTuning enemyTuning;
};

struct StoryLayout {
    std::string settingName;
    std::string style;
    tw::Vec3 groundColor;
    tw::Vec3 buildingColor;
    tw::Vec3 skyColor;
    std::vector<LevelLayout> levels;
};
