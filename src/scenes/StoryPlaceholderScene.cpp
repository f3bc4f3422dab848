// Story and cut-scene scenes until their levels are authored: an empty
// scene with one marker object, so the scene chain can already be walked.
#include "scenes/Scenes.h"

namespace Scenes {

void BuildStoryPlaceholder(tw::Engine& engine, const std::string& sceneName) {
    engine.CreateObject(sceneName + "Root");
}

}  // namespace Scenes
