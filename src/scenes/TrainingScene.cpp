// "Training": a short firing range cut from the first story's opening
// level, the player kit, a target with a health bar, the instruction steps
// one at a time, the grenade count and the 20-second countdown.
#include <algorithm>
#include <cmath>

#include "game/flow/effects/EnableAfterSec.h"
#include "game/training/HitTarget.h"
#include "game/training/Training.h"
#include "game/training/TrainingLoadout.h"
#include "platform/Physics.h"
#include "platform/PlayerKit.h"
#include "scenes/LevelGeometry.h"
#include "scenes/LevelLook.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

using tw::GameObject;
using tw::Vec3;
using ui::Color;

constexpr float kRangeHalfWidth = 30.0f;  // metres either side of the player
constexpr float kTargetDistance = 18.0f;
constexpr float kStepUnlockSeconds = 1.5f;

// What each step teaches, in order.
const char* const kSteps[] = {
    "LOOK: drag on the screen to look around.",
    "AIM: put the crosshair on the target. Head shots hit hardest.",
    "FIRE: tap FIRE to shoot. Drain the target's bar!",
    "SCOPE: tap SCOPE to zoom in, and again to zoom back out.",
    "RELOAD: tap R to reload before the magazine runs dry.",
    "CHANGE WEAPON: tap SWAP to switch between your two guns.",
    "GRENADE: tap G to throw one; it bursts after a short fuse.",
};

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

    GameObject& weapons = player.Child(tw::kFpsWeapons);
    ui::Button(e, hud, weapons, "Fire", "FIRE", {140, 140}, {520, -120});
    ui::Button(e, hud, weapons, "ToggleScope", "SCOPE", {120, 80}, {380, -60});
    ui::Button(e, hud, weapons, "Reload", "R", {90, 90}, {380, -170});
    ui::Button(e, hud, weapons, "NextWeapon", "SWAP", {120, 70}, {520, 40});
    ui::Button(e, hud, weapons, "ThrowGrenade", "G", {90, 90}, {600, -240});
    tr.TotalGrenadeCountText = ui::Label(e, hud, "TotalGrenadeCountText", "0", 26, {60, 40}, {600, -300});

    // The steps: one card each, with a NEXT button that unlocks a moment
    // after the card appears.
    GameObject& steps = ui::Box(e, hud, "uiController", {760, 120}, {0, 170});
    tr.uiController = steps;
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        GameObject& card = ui::Box(e, steps, "Step" + std::to_string(i + 1), {760, 120}, {});
        card.AddComponent<tw::ui::Image>().color = {0, 0, 0, 0.6f};
        ui::Label(e, card, "Text", kSteps[i], 28, {720, 60}, {0, 20});
        auto& next = ui::Button(e, card, controller, "TrainingButtonClicked", "NEXT", {160, 44}, {0, -35});
        next.gameObject().AddComponent<EnableAfterSec>().time = kStepUnlockSeconds;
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
    // The target: a man-sized board on the ground, facing the player.
    GameObject& target = Marker(engine, range, "TrainingTarget", targetAt + Vec3{0, 0.9f, 0},
                                tw::Quat::LookRotation(ahead * -1.0f));
    auto& board = target.AddComponent<tw::BoxCollider>();
    board.size = {0.8f, 1.8f, 0.2f};
    board.layer = tw::Layer::Default;
    target.AddComponent<HitTarget>();

    GameObject& player = tw::BuildPlayer(engine, content.kitWeapons);
    player.Child(tw::kFpsPlayer).transform().localPosition = {0, 0.9f, 0};
    player.transform().SetPosition(start);
    player.transform().SetRotation(facing);
    player.AddComponent<TrainingLoadout>();

    GameObject& controller = engine.CreateObject("Training");
    auto& tr = controller.AddComponent<::Training>();
    GameObject& canvas = ui::Canvas(engine, "Canvas", &controller);
    BuildHud(engine, canvas, controller, tr, player);
    BuildLoadingScreen(engine, canvas, tr);
    // Over both screens: the tip line stays while the menu loads.
    tr.Tips = ui::Label(engine, canvas, "Tips", "", 22, {1000, 36}, {0, -330}, {0.85f, 0.87f, 0.9f, 1});
}

}  // namespace Scenes
