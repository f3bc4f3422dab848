// "Training": a short firing range cut from the first story's opening
// level, the player kit, a target figure with a health bar, the instruction
// steps one at a time, the grenade count and the 20-second countdown.
#include <algorithm>
#include <cmath>

#include "game/level/HudButtonLabels.h"
#include "game/training/HitTarget.h"
#include "game/training/StepHint.h"
#include "game/training/TargetReaction.h"
#include "game/training/Training.h"
#include "game/training/TrainingLoadout.h"
#include "platform/ui/Focus.h"
#include "platform/Physics.h"
#include "platform/PlayerKit.h"
#include "platform/player/OnScreenControls.h"
#include "platform/Visual.h"
#include "scenes/LevelGeometry.h"
#include "scenes/LevelLook.h"
#include "scenes/Scenes.h"
#include "scenes/TouchArt.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

using tw::GameObject;
using tw::Vec3;
using ui::Color;

constexpr float kRangeHalfWidth = 30.0f;  // metres either side of the player
constexpr float kTargetDistance = 14.0f;

float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    p.y = a.y = b.y = 0;
    const Vec3 ab = b - a;
    const float len2 = std::max(1e-6f, ab.SqrLength());
    const float t = std::clamp(tw::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

// The range: the opening level's ground and props near the player's start,
// leaving the line of fire to the target clear.
LevelLayout Range(const LevelLayout& level, const Vec3& target) {
    const Vec3 at = level.PlayerPosition.position;
    LevelLayout range;
    range.boundsMin = {at.x - kRangeHalfWidth, level.boundsMin.y, at.z - kRangeHalfWidth};
    range.boundsMax = {at.x + kRangeHalfWidth, level.boundsMax.y, at.z + kRangeHalfWidth};
    for (const LayoutProp& p : level.props) {
        const bool inside = std::abs(p.position.x - at.x) < kRangeHalfWidth &&
                            std::abs(p.position.z - at.z) < kRangeHalfWidth;
        const float clearance = std::max(p.size.x, p.size.z) * 0.75f + 1.5f;
        if (inside && DistanceToSegment(p.position, at, target) > clearance) range.props.push_back(p);
    }
    return range;
}

tw::MeshVisual& Paint(GameObject& o, tw::Shape shape, tw::Material material, const Vec3& color, const Vec3& size) {
    auto& v = o.AddComponent<tw::MeshVisual>();
    v.shape = shape;
    v.material = material;
    v.color = color;
    v.size = size;
    return v;
}

// The target: a man-sized silhouette board with rings on its chest, on a
// wooden sled, facing the player, its health bar over its head. The board
// is the collider; the figure is drawn on a child pivoting at the feet so
// a hit can rock it back.
GameObject& BuildTarget(tw::Engine& e, GameObject& range, const Vec3& feet, const Vec3& facing) {
    using tw::Material;
    using tw::Shape;
    GameObject& target = Marker(e, range, "TrainingTarget", feet + Vec3{0, 0.9f, 0}, tw::Quat::LookRotation(facing));
    auto& board = target.AddComponent<tw::BoxCollider>();
    board.size = {0.8f, 1.8f, 0.2f};
    board.layer = tw::Layer::Default;
    target.AddComponent<HitTarget>();

    GameObject& figure = Marker(e, target, "Figure", {0, -0.9f, 0});
    // A dark board reads against sand, grass, walls and sky alike.
    const Vec3 card{0.17f, 0.19f, 0.16f};
    const Vec3 white{0.95f, 0.95f, 0.92f}, red{0.85f, 0.12f, 0.1f};
    Paint(Marker(e, figure, "Sled", {0, 0.04f, -0.08f}), Shape::Box, Material::Wood, {0.45f, 0.32f, 0.2f},
          {1.0f, 0.08f, 0.5f});
    Paint(Marker(e, figure, "Stake", {0, 0.9f, -0.1f}), Shape::Box, Material::Wood, {0.42f, 0.3f, 0.19f},
          {0.08f, 1.8f, 0.06f});
    Paint(Marker(e, figure, "Legs", {0, 0.45f, 0}), Shape::Box, Material::Plain, card, {0.46f, 0.82f, 0.06f});
    Paint(Marker(e, figure, "Torso", {0, 1.18f, 0}), Shape::Box, Material::Plain, card, {0.72f, 0.66f, 0.06f});
    Paint(Marker(e, figure, "Head", {0, 1.63f, 0}), Shape::Sphere, Material::Plain, card, {0.3f, 0.34f, 0.07f});
    // The rings face the player (a cylinder stands on +Y; turned to +Z).
    const tw::Quat toPlayer = tw::Quat::Euler(90, 0, 0);
    const std::pair<float, Vec3> rings[] = {{0.5f, white}, {0.4f, red}, {0.28f, white}, {0.17f, red}, {0.07f, white}};
    for (std::size_t i = 0; i < std::size(rings); ++i) {
        const auto& [across, color] = rings[i];
        GameObject& ring = Marker(e, figure, "Ring" + std::to_string(i + 1),
                                  {0, 1.16f, 0.035f + 0.006f * static_cast<float>(i)}, toPlayer);
        Paint(ring, Shape::Cylinder, Material::Plain, color, {across, 0.01f, across}).castsShadow = false;
    }
    Paint(Marker(e, figure, "HeadRing", {0, 1.63f, 0.04f}, toPlayer), Shape::Cylinder, Material::Plain,
          red, {0.12f, 0.01f, 0.12f})
        .castsShadow = false;

    // The bar: steady over the head while the figure rocks, lit by itself
    // so it reads at any time of day.
    constexpr float kBarWidth = 1.0f;
    GameObject& bar = Marker(e, target, "TargetBar", {0, 1.28f, 0});
    Paint(Marker(e, bar, "Back", {}), Shape::Box, Material::Glow, {0.06f, 0.06f, 0.06f}, {kBarWidth + 0.08f, 0.18f, 0.02f})
        .castsShadow = false;
    GameObject& fill = Marker(e, bar, "Fill", {0, 0, 0.015f});
    Paint(fill, Shape::Box, Material::Glow, {0.95f, 0.18f, 0.12f}, {kBarWidth, 0.11f, 0.02f}).castsShadow = false;

    auto& reaction = target.AddComponent<TargetReaction>();
    reaction.figure = figure;
    reaction.barFill = fill;
    reaction.barWidth = kBarWidth;
    return target;
}

void BuildHud(tw::Engine& e, GameObject& canvas, GameObject& controller, ::Training& tr, GameObject& player) {
    GameObject& hud = ui::Panel(e, canvas, "trainingScreen", Color::Clear());
    tr.trainingScreen = hud;
    tr.TraningTimeEnd = ui::Label(e, hud, "TraningTimeEnd", "Training End In 20 Sec", 34, {600, 50}, {0, 320},
                                  {0.95f, 0.78f, 0.25f, 1});
    ui::Label(e, hud, "TargetCaption", "TARGET", 22, {200, 30}, {0, 280});
    ui::Box(e, hud, "TargetBarBack", {400, 22}, {0, 255}).AddComponent<tw::ui::Image>().color = {0.2f, 0.2f, 0.2f, 1};
    auto& bar = ui::Picture(e, hud, "enemyHit", "bar", {400, 22}, {0, 255}, {0.85f, 0.15f, 0.15f, 1});
    bar.type = tw::ui::ImageType::Filled;
    bar.SetFillAmount(1);
    tr.enemyHit = bar;
    tr.UITotalGrenadeCountText = ui::Label(e, hud, "UITotalGrenadeCountText", "0", 26, {80, 40}, {600, 320});
    ui::Label(e, hud, "GrenadesCaption", "Grenades", 22, {140, 40}, {500, 320});

    // The phone's buttons, shown for touch as in levels.
    GameObject& weapons = player.Child(tw::kFpsWeapons);
    GameObject& touch = ui::Panel(e, hud, "TouchControls", Color::Clear());
    hud.AddComponent<tw::OnScreenControls>().controls = touch;
    namespace L = HudButtonLabels;
    ui::Button(e, touch, weapons, "Fire", L::kFire, {140, 140}, {520, -120});
    ui::Button(e, touch, weapons, "ToggleScope", L::kScope, {100, 100}, {370, -50});
    ui::Button(e, touch, weapons, "Reload", L::kReload, {90, 90}, {370, -175});
    ui::Button(e, touch, weapons, "NextWeapon", L::kSwitch, {100, 100}, {520, 60});
    ui::Button(e, touch, weapons, "ThrowGrenade", L::kGrenade, {90, 90}, {600, -240});
    StyleTouchControls(e, touch);
    tr.TotalGrenadeCountText = ui::Label(e, hud, "TotalGrenadeCountText", "0", 26, {60, 40}, {600, -300});

    // The steps: one card each, worded for the device in use, with a NEXT
    // button the controller unlocks once the step has been tried.
    GameObject& steps = ui::Box(e, hud, "uiController", {820, 130}, {0, 165});
    tr.uiController = steps;
    for (std::size_t i = 0; i < kTrainingStepCount; ++i) {
        GameObject& card = ui::Box(e, steps, "Step" + std::to_string(i + 1), {820, 130}, {});
        card.AddComponent<tw::ui::Image>().color = {0, 0, 0, 0.6f};
        auto& hint = card.AddComponent<StepHint>();
        hint.step = static_cast<TrainingStep>(i);
        hint.text = ui::Label(e, card, "Text", "", 26, {780, 70}, {0, 22});
        auto& next = ui::Button(e, card, controller, "TrainingButtonClicked", "NEXT", {220, 44}, {0, -38});
        next.gameObject().AddComponent<tw::ui::FocusDefault>();
        hint.nextLabel = next.gameObject().Child("Text").Get<tw::ui::Text>();
        card.SetActive(false);
    }
}

void BuildLoadingScreen(tw::Engine& e, GameObject& canvas, ::Training& tr) {
    GameObject& loading = ui::Panel(e, canvas, "loadingScreen", {0.05f, 0.05f, 0.07f, 1});
    tr.loadingScreen = loading;
    ui::Label(e, loading, "Title", "TRAINING COMPLETE", 48, {800, 80}, {0, 60});
    auto& bar = ui::Picture(e, loading, "loadingTopImage", "bar", {800, 30}, {0, -40}, {0.9f, 0.7f, 0.1f, 1});
    bar.type = tw::ui::ImageType::Filled;
    bar.SetFillAmount(0);
    tr.loadingTopImage = bar;
    tr.loadingScreenProgress = ui::Label(e, loading, "loadingScreenProgress", "0 %", 28, {200, 50}, {0, -100});
    loading.SetActive(false);
}

}  // namespace

void BuildTraining(tw::Engine& engine, const Content& content) {
    const LevelLayout& opening = content.layouts.at(0).levels.at(0);
    const tw::Quat facing = tw::Quat::Euler(opening.PlayerPosition.rotation);
    Vec3 ahead = facing.Forward();
    ahead.y = 0;
    ahead = ahead.SqrLength() > 1e-6f ? ahead.Normalized() : Vec3{0, 0, 1};
    const Vec3 start = opening.PlayerPosition.position;
    const Vec3 targetAt = start + ahead * kTargetDistance;

    GameObject& range = engine.CreateObject("TrainingRange");
    LightStory(range, content.layouts.at(0));
    BuildLevelGeometry(engine, range, Range(opening, targetAt), &content.layouts.at(0), 1);
    GameObject& target = BuildTarget(engine, range, targetAt, ahead * -1.0f);

    GameObject& player = tw::BuildPlayer(engine, content.kitWeapons);
    player.Child(tw::kFpsPlayer).transform().localPosition = {0, 0.9f, 0};
    // On its feet as in a campaign level, so walking and jumping are real.
    player.Child(tw::kFpsPlayer).Get<tw::Rigidbody>().useGravity = true;
    player.transform().SetPosition(start);
    player.transform().SetRotation(facing);
    player.AddComponent<TrainingLoadout>();

    GameObject& controller = engine.CreateObject("Training");
    auto& tr = controller.AddComponent<::Training>();
    GameObject& canvas = ui::Canvas(engine, "Canvas", &controller);
    BuildHud(engine, canvas, controller, tr, player);
    BuildLoadingScreen(engine, canvas, tr);
    target.Get<TargetReaction>().training = tr;
    // Over both screens: the tip line stays while the menu loads.
    tr.Tips = ui::Label(engine, canvas, "Tips", "", 22, {1000, 36}, {0, -330}, {0.85f, 0.87f, 0.9f, 1});
}

}  // namespace Scenes
