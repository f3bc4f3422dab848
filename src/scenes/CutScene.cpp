// A story's cut-scene: the story's own setting (every level's geometry,
// the chosen one shown), a camera gliding over it, the story's name and
// the level's title and briefing, and the loading overlay for the hand-over
// to the level scene.
#include <algorithm>

#include "game/flow/CameraFlyover.h"
#include "game/flow/CutShotStory.h"
#include "platform/Camera.h"
#include "scenes/LevelGeometry.h"
#include "scenes/LevelLook.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

using tw::GameObject;
using tw::Vec3;

// Where the camera starts, ends and looks, from the layout: high over the
// far side of the ground, down to just behind and above the player's start,
// looking at where the enemies stand.
void CameraMarks(tw::Engine& e, GameObject& level, const LevelLayout& layout) {
    const Vec3 middle = (layout.boundsMax + layout.boundsMin) * 0.5f;
    Vec3 focus = middle;
    if (!layout.LevelEnemy.empty()) {
        Vec3 sum;
        for (const LayoutSpawn& s : layout.LevelEnemy) sum = sum + s.position;
        focus = sum / static_cast<float>(layout.LevelEnemy.size());
    }
    const Vec3 start = layout.PlayerPosition.position;
    Vec3 away = start - focus;
    away.y = 0;
    const float length = std::max(1.0f, away.Length());
    away = away / length;
    const Vec3 extent = layout.boundsMax - layout.boundsMin;
    const float reach = std::max(extent.x, extent.z) * 0.5f;
    Marker(e, level, "CameraStart", focus - away * reach + Vec3{0, 25.0f + reach * 0.2f, 0});
    Marker(e, level, "CameraEnd", start + away * 6.0f + Vec3{0, 3.5f, 0});
    Marker(e, level, "CameraFocus", focus + Vec3{0, 1.5f, 0});
}

}  // namespace

void BuildCutScene(tw::Engine& engine, const Content& content, std::size_t story) {
    const StoryLayout& layout = content.layouts.at(story);
    const Story::StoryInformation& record = content.stories.at(story);

    GameObject& setting = engine.CreateObject("Setting");
    LightStory(setting, layout);
    for (std::size_t i = 0; i < layout.levels.size(); ++i) {
        GameObject& level = engine.CreateObject("Level" + std::to_string(i), &setting);
        BuildLevelGeometry(engine, level, layout.levels[i], &layout, static_cast<int>(i) + 1);
        CameraMarks(engine, level, layout.levels[i]);
    }

    GameObject& camera = engine.CreateObject("CutSceneCamera");
    camera.AddComponent<tw::Camera>().farClipPlane = 1000;
    auto& flyover = camera.AddComponent<CameraFlyover>();
    flyover.duration = CutShotStory::kPlaySeconds;

    GameObject& root = engine.CreateObject("CutShotStory");
    auto& cut = root.AddComponent<CutShotStory>();
    cut.storyIndex = static_cast<int>(story);
    cut.levels = setting;
    cut.flyover = flyover;

    GameObject& canvas = ui::Canvas(engine, "Canvas", &root);
    const ui::Color gold{0.95f, 0.78f, 0.25f, 1};
    GameObject& card = ui::Box(engine, canvas, "Briefing", {1100, 220}, {0, -230});
    card.AddComponent<tw::ui::Image>().color = {0, 0, 0, 0.55f};
    cut.storyNameText = ui::Label(engine, card, "storyName", record.storyName, 44, {1060, 60}, {0, 70}, gold);
    cut.levelTitleText = ui::Label(engine, card, "levelTitle", "", 32, {1060, 50}, {0, 15});
    auto& briefing = ui::Label(engine, card, "levelDescription", "", 24, {1060, 90}, {0, -60},
                               {0.85f, 0.87f, 0.9f, 1});
    briefing.bestFit = true;
    briefing.maxSize = 24;
    cut.levelDescriptionText = briefing;

    GameObject& overlay = ui::Panel(engine, canvas, "Loading_Screen", {0.05f, 0.05f, 0.07f, 1});
    cut.Loading_Screen = overlay;
    ui::Label(engine, overlay, "Title", "LOADING", 48, {600, 80}, {0, 60});
    auto& bar = ui::Picture(engine, overlay, "LoadingTop", "bar", {800, 30}, {0, -40}, {0.9f, 0.7f, 0.1f, 1});
    bar.type = tw::ui::ImageType::Filled;
    bar.SetFillAmount(0);
    cut.LoadingTop = bar;
    cut.loadingScreenProgress = ui::Label(engine, overlay, "loadingScreenProgress", "0 %", 28, {200, 50}, {0, -100});
    cut.Tips = ui::Label(engine, overlay, "Tips", "", 24, {1000, 50}, {0, -200}, {0.85f, 0.87f, 0.9f, 1});
    overlay.SetActive(false);  // hidden from the first frame: the cut-scene plays first
}

}  // namespace Scenes
