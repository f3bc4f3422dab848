#pragma once
// The authored scenes: what a scene editor would save, as builders that
// create each scene's objects and set their fields from the content.
#include <set>
#include <string>

#include "game/content/Content.h"
#include "platform/Engine.h"

namespace Scenes {

inline constexpr const char* Splash = "Splash";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Training = "Training";

// Every scene name of the build, known before content is loaded so that
// story records can be checked against it.
std::set<std::string> BuildSceneNames();

// Registers every scene with the engine; `content` must outlive it.
void RegisterAll(tw::Engine& engine, const Content& content);

// Builders, one per file.
void BuildSplash(tw::Engine& engine, const Content& content);
void BuildMenu(tw::Engine& engine, const Content& content);
void BuildStoryPlaceholder(tw::Engine& engine, const std::string& sceneName);
// The level scene of story `story` (catalogue position).
void BuildLevelScene(tw::Engine& engine, const Content& content, std::size_t story);

}  // namespace Scenes
