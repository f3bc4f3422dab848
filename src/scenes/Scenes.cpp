#include "scenes/Scenes.h"

namespace Scenes {

namespace {
constexpr int kStories = 5;

std::string StoryScene(int i) { return "Story" + std::to_string(i); }
std::string CutScene(int i) { return "Story" + std::to_string(i) + "Cut"; }
}  // namespace

std::set<std::string> BuildSceneNames() {
    std::set<std::string> names{Splash, Loading, Menu, Training};
    for (int i = 1; i <= kStories; ++i) {
        names.insert(StoryScene(i));
        names.insert(CutScene(i));
    }
    return names;
}

void RegisterAll(tw::Engine& engine, const Content& content) {
    engine.RegisterScene(Splash, [&content](tw::Engine& e) { BuildSplash(e, content); });
    // Scenes still to be authored: an empty scene each, so the flow can
    // already be walked.
    engine.RegisterScene(Menu, [&content](tw::Engine& e) { BuildMenu(e, content); });
    for (std::string name : {std::string(Loading), std::string(Training)}) {
        engine.RegisterScene(name, [name](tw::Engine& e) { BuildStoryPlaceholder(e, name); });
    }
    for (int i = 1; i <= kStories; ++i) {
        std::string cut = CutScene(i);
        engine.RegisterScene(cut, [cut](tw::Engine& e) { BuildStoryPlaceholder(e, cut); });
    }
    // Level scenes come from the story records, one per story.
    for (std::size_t s = 0; s < content.stories.size(); ++s) {
        engine.RegisterScene(content.stories[s].storySceneName,
                             [&content, s](tw::Engine& e) { BuildLevelScene(e, content, s); });
    }
}

}  // namespace Scenes
