#pragma once
// A level's solid geometry from its layout, shared by every scene that
// shows a level: the level scene, the story cut-scenes and the training
// range.
#include <string>

#include "game/content/LevelLayout.h"
#include "platform/Engine.h"

namespace Scenes {

// An empty object at a local pose: a spawn point, a start pose, a camera mark.
tw::GameObject& Marker(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                       const tw::Quat& rot = {});
// A solid box of level geometry standing on the ground at `pos`.
tw::GameObject& Solid(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                      const tw::Vec3& size, float yaw);
// "Geometry" under `level`: the ground over the layout's bounds and every
// prop; with the story, dressed in its look, and its scenery around.
tw::GameObject& BuildLevelGeometry(tw::Engine& e, tw::GameObject& level, const LevelLayout& layout,
                                   const StoryLayout* story = nullptr, int levelIndex = 0);

}  // namespace Scenes
