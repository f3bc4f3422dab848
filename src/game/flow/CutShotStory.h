#pragma once
// A story's cut-scene: a camera move over the chosen level with the story's
// name and the level's title and briefing, then, 10 seconds in, the loading
// overlay and the shared loader into the story's level scene.
#include <string>

#include "game/flow/CameraFlyover.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CutShotStory final : public tw::Behaviour<CutShotStory> {
public:
    void Awake() override;  // the chosen level: its geometry, texts and camera path
    void Start() override;

    tw::Routine AutoStart_Start();
    void UpdateGameTips();
    void LoadAsynchronously(const std::string& sceneName);
    // The level scene to load: that of the stored story, or this scene's
    // own when the stored one is not in the catalogue.
    std::string LevelSceneName() const;

    static constexpr float kPlaySeconds = 10.0f;

    tw::Ref<tw::GameObject> Loading_Screen;
    tw::Ref<tw::ui::Image> LoadingTop;
    tw::Ref<tw::ui::Text> loadingScreenProgress;
    tw::Ref<tw::ui::Text> Tips;

    // The presentation, set by the scene.
    int storyIndex = 0;                  // the story this cut-scene belongs to
    tw::Ref<tw::GameObject> levels;      // child i: the setting of level i
    tw::Ref<CameraFlyover> flyover;
    tw::Ref<tw::ui::Text> storyNameText, levelTitleText, levelDescriptionText;

private:
    int ShownLevel() const;
};
