#pragma once
// The assets doubles and the scene names of the build, for the content tests.
#include <set>
#include <string>

#include "MemoryAssets.h"

using tw::test::MemoryAssets;

// The scenes of the build that story records may name.
inline std::set<std::string> GameSceneNames() {
    std::set<std::string> names{"Loading", "Menu", "Training"};
    for (int story = 1; story <= 5; ++story) {
        names.insert("Story" + std::to_string(story));
        names.insert("Story" + std::to_string(story) + "Cut");
    }
    return names;
}
