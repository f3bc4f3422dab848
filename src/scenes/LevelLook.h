#pragma once
// How a story's levels look: the light, sky and fog of its setting, a
// material per prop kind, and scenery beyond the playable ground. Visuals
// only; colliders stay as the layout sets them.
#include "game/content/LevelLayout.h"
#include "platform/Engine.h"

namespace Scenes {

// The story's light, sky and fog on `root` (a SceneLighting).
void LightStory(tw::GameObject& root, const StoryLayout& story);
// A prop's look on its collider's object (`size` as the collider's).
void DressProp(tw::GameObject& prop, const std::string& kind, const tw::Vec3& size, const StoryLayout& story,
               int index);
void DressGround(tw::GameObject& ground, const tw::Vec3& size, const StoryLayout& story);
// The enemy templates under `templates` dressed for the story: uniforms
// that stand apart from its ground, walls and sky in its light (a figure
// is readable by its colours, as it keeps a person's size).
void DressEnemies(tw::GameObject& templates, const StoryLayout& story);
// Scenery around the level's bounds under `level`, from a fixed seed.
void AddScenery(tw::Engine& engine, tw::GameObject& level, const LevelLayout& layout, const StoryLayout& story,
                int levelIndex);

}  // namespace Scenes
