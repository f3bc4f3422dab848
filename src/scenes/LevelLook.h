#pragma once
// How a story's levels look: the light, sky and fog of its setting, a
// material per prop kind, and scenery beyond the playable ground. Visuals
// only; colliders stay as the layout sets them.
#include "game/content/LevelLayout.h"
#include "platform/Engine.h"

namespace Scenes {

// The story's light, sky and fog on `root` (a SceneLighting).
void LightStory(tw::GameObject& root, const StoryLayout& story);
// The look of a level built by BuildLevelGeometry: the ground and each
// prop in the story's materials, and scenery around the bounds under
// `level` (from a fixed seed, visuals only).
void DressLevel(tw::Engine& engine, tw::GameObject& level, tw::GameObject& geometry, const LevelLayout& layout,
                const StoryLayout& story, int levelIndex);

}  // namespace Scenes
