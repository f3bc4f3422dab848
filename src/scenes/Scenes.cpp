#include "scenes/Scenes.h"

namespace Scenes {

namespace {
constexpr int kStories = 5;

std::string StoryScene(int i) { return "Story" + std::to_string(i); }
std::string CutScene(int i) { return "Story" + std::to_string(i) + "Cut"; }
}  // namespace

std::set<std::string> BuildSceneNames() {
    std::set<std::string> names{Splash};
    for (int i = 1; i <= kStories; ++i) {
        names.insert(StoryScene(i));
        names.insert(CutScene(i));
    }
    return names;
}

void RegisterAll(tw::Engine& engine, const Content& content) {
    engine.RegisterScene(Splash, [&content](tw::Engine& e) { BuildSplash(e, content); });
    for (int i = 1; i <= kStories; ++i) {
        for (std::string name : {StoryScene(i), CutScene(i)}) {
            engine.RegisterScene(name, [name](tw::Engine& e) { BuildStoryPlaceholder(e, name); });
        }
    }
}

}  // namespace Scenes
