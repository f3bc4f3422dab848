/*
 * Ties scene names to the builders that make them. The four fixed names also go to the content
 * loader, and registration then adds two scenes for each loaded story. Registering only stores the
 * builders' closures, which refer to the content instead of copying it.
 */
#include "scenes/Scenes.h"

#include "game/content/ContentLoader.h"

namespace Scenes {

std::set<std::string> GameSceneNames() { return {Splash, Loading, Menu, Training}; }

Content LoadGameContent(const tw::Assets& assets, CampaignCheck campaign) {
    return LoadContent(assets, GameSceneNames(), StoryScenes::OwnedByStories, campaign);
}

void RegisterAll(tw::Engine& engine, const Content& content) {
    engine.RegisterScene(Splash, [&content](tw::Engine& e) { BuildSplash(e, content); });
    engine.RegisterScene(Loading, [](tw::Engine& e) { BuildLoading(e); });
    engine.RegisterScene(Menu, [&content](tw::Engine& e) { BuildMenu(e, content); });
    engine.RegisterScene(Training, [&content](tw::Engine& e) { BuildTraining(e, content); });
    // Each story's two scenes come from its record.
    for (std::size_t s = 0; s < content.stories.size(); ++s) {
        // The closure keeps the story's position, not its record, so reordering the stories after
        // this would make a name build another story's scene.
        engine.RegisterScene(content.stories[s].storySceneName,
                             [&content, s](tw::Engine& e) { BuildLevelScene(e, content, s); });
        engine.RegisterScene(content.stories[s].cutShotStorySceneName,
                             [&content, s](tw::Engine& e) { BuildCutScene(e, content, s); });
    }
}

}  // namespace Scenes
