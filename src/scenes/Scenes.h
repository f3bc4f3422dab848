#pragma once
// The authored scenes: what a scene editor would save, as builders that
// create each scene's objects and set their fields from the content.
#include <set>
#include <string>

#include "game/content/Content.h"
#include "game/content/ContentLoader.h"
#include "game/flow/FlowScenes.h"
#include "platform/Assets.h"
#include "platform/Engine.h"

namespace Scenes {

inline constexpr const char* Splash = FlowScenes::Splash;
inline constexpr const char* Loading = FlowScenes::Loading;
inline constexpr const char* Menu = FlowScenes::Menu;
inline constexpr const char* Training = FlowScenes::Training;

// The game's own scenes. Every story adds two more, its level scene and
// its cut-scene, named by its record, so a new story needs no code.
std::set<std::string> GameSceneNames();

// The shipped content, validated, with the stories' scene names checked
// against the game's own scenes. Throws ContentError.
Content LoadGameContent(const tw::Assets& assets, CampaignCheck campaign = CampaignCheck::Run);

// Registers every scene with the engine; `content` must outlive it.
void RegisterAll(tw::Engine& engine, const Content& content);

// Builders, one per file.
void BuildSplash(tw::Engine& engine, const Content& content);
void BuildLoading(tw::Engine& engine);
void BuildMenu(tw::Engine& engine, const Content& content);
void BuildTraining(tw::Engine& engine, const Content& content);
// The cut-scene of story `story` (catalogue position).
void BuildCutScene(tw::Engine& engine, const Content& content, std::size_t story);
// The level scene of story `story` (catalogue position).
void BuildLevelScene(tw::Engine& engine, const Content& content, std::size_t story);

}  // namespace Scenes
