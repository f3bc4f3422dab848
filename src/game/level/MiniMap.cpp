/*
 * Draws a radar that keeps the player at the centre and world +z up; the map never turns, only the
 * heading mark does. Start builds the view, the footprints of the shown level and the marks, in
 * drawing order, and Update moves them around the player each frame. Enemies are sampled on a
 * timer into blips_, so between sweeps their dots still shift with the player but not with the
 * enemies' own steps. Positions and sizes all go through Scale(), which depends on the stored size
 * step.
 */
#include "game/level/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/state/StaticKey.h"
#include "platform/NpcKit.h"
#include "platform/ObjectNames.h"
#include "platform/Pictures.h"
#include "platform/Physics.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"

namespace {

using tw::ui::Color;
using tw::ui::Vec2;

constexpr Color kFrame{0.85f, 0.85f, 0.85f, 0.7f};
constexpr Color kOutside{0.02f, 0.03f, 0.04f, 0.75f};
constexpr Color kGround{0.22f, 0.26f, 0.22f, 0.85f};
constexpr Color kProp{0.62f, 0.6f, 0.55f, 0.95f};
constexpr Color kPlayer{0.3f, 0.85f, 1.0f, 1};
constexpr Color kEnemy{0.95f, 0.18f, 0.15f, 1};
constexpr float kBorder = 3;
constexpr const char* kDotPicture = "minimap_dot";
constexpr int kDotPixels = 32;

// A soft-edged white disc, tinted per dot.
void EnsureDotPicture(tw::Engine& e) {
    auto& pictures = tw::Pictures::Of(e);
    // The picture is stored by name, so it is drawn once and later maps reuse it.
    if (pictures.Find(kDotPicture)) return;
    std::vector<std::uint8_t> rgba(kDotPixels * kDotPixels * 4, 255);
    const float r = kDotPixels * 0.5f;
    for (int y = 0; y < kDotPixels; ++y) {
        for (int x = 0; x < kDotPixels; ++x) {
            // Measures from the pixel's centre to the disc's centre, with a radius of 16. A
            // distance of 15.5 gives half alpha, 15 or less is opaque, and the corners come out
            // clear.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * kDotPixels + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255);
        }
    }
    pictures.Set(e, kDotPicture, kDotPixels, kDotPixels, std::move(rgba));
}
constexpr int kMaxSizeStep = 2;
constexpr double kRosterSeconds = 1.0;

// Returns the first active level that has geometry. It relies on GameController::Awake leaving
// just the selected level active; with null the map simply has no ground or props.
tw::GameObject* ShownLevel(tw::Engine& e) {
    tw::GameObject* all = e.Find(tw::names::kAllLevels);
    if (!all) return nullptr;
    for (int i = 0; i < all->childCount(); ++i) {
        tw::GameObject& level = all->GetChild(i);
        if (level.activeSelf() && level.FindChild(tw::names::kGeometry)) return &level;
    }
    return nullptr;
}

}  // namespace

tw::ui::RectTransform& MiniMap::Dot(tw::GameObject& parent, const char* name, float size, Color color, bool round) {
    tw::GameObject& o = engine().CreateObject(name, &parent);
    auto& rt = o.AddComponent<tw::ui::RectTransform>();
    rt.SetFixed({size, size});
    auto& img = o.AddComponent<tw::ui::Image>();
    img.color = color;
    if (round) img.sprite = tw::Sprite{kDotPicture};
    return rt;
}

// Map units per world unit, chosen so that radarRange reaches from the centre to the inner edge. A
// side of 100 at step 2 with a range of 50 gives (200 - 6) / 2 / 50 = 1.94. A range of zero or
// less falls back to 1 and avoids the division.
float MiniMap::Scale() const {
    const float inner = side * static_cast<float>(sizeStep_) - 2 * kBorder;
    return radarRange > 0 ? inner * 0.5f / radarRange : 1.0f;
}

// World x runs right and world z runs up; height is dropped.
Vec2 MiniMap::MapPoint(const tw::Vec3& world) const {
    return Vec2{world.x - centre_.x, world.z - centre_.z} * Scale();
}

void MiniMap::Start() {
    EnsureDotPicture(engine());
    tw::GameObject& self = gameObject();
    if (!self.GetComponent<tw::ui::Image>()) self.AddComponent<tw::ui::Image>().color = kFrame;
    tw::GameObject& view = engine().CreateObject("MapView", &self);
    auto& viewRect = view.AddComponent<tw::ui::RectTransform>();
    viewRect.Stretch(kBorder);
    view.AddComponent<tw::ui::Image>().color = kOutside;
    view.AddComponent<tw::ui::RectMask>();
    view_ = viewRect;

    // Footprints from above; a rotated prop shows its bounding square.
    auto footprint = [](const tw::BoxCollider& box) {
        const tw::Vec3 c = box.WorldCenter(), h = box.WorldHalfExtents();
        const tw::Quat q = box.WorldRotation();
        const tw::Vec3 ax = q.Rotate({h.x, 0, 0}), az = q.Rotate({0, 0, h.z});
        Prop p;
        p.x = c.x;
        p.z = c.z;
        // Adds the reach of both turned half-axes along each world axis. A 4 by 2 box turned by 45
        // degrees gives 2 * (1.41 + 0.71), about 4.24, in both directions.
        p.w = 2 * (std::abs(ax.x) + std::abs(az.x));
        p.d = 2 * (std::abs(ax.z) + std::abs(az.z));
        return p;
    };
    if (tw::GameObject* level = ShownLevel(engine())) {
        tw::GameObject& geometry = level->Child(tw::names::kGeometry);
        for (const auto& child : geometry.children()) {
            const auto* box = child->GetComponent<tw::BoxCollider>();
            if (!box) continue;
            Prop p = footprint(*box);
            // The ground is taken before the height test, so a thin slab still shows, and its
            // rectangle is made at once to lie under the props.
            if (child->name() == tw::names::kGround) {
                p.rect = Dot(view, "MapGround", 1, kGround);
                groundProp_ = p;
                ground_ = p.rect;
                continue;
            }
            if (2 * box->WorldHalfExtents().y < propHeight) continue;
            props_.push_back(p);
        }
        // Props above the ground, in the order the level lists them.
        for (Prop& p : props_) p.rect = Dot(view, "MapProp", 1, kProp);
    }
    // Enemy dots are created later, as they are needed. Their own layer, made before the two
    // player marks, keeps them above the props and below the player.
    tw::GameObject& enemies = engine().CreateObject("EnemyDots", &view);
    enemies.AddComponent<tw::ui::RectTransform>().Stretch();
    enemyLayer_ = enemies;
    heading_ = Dot(view, "HeadingMark", 5, kPlayer, true);
    playerDot_ = Dot(view, "PlayerDot", 10, kPlayer, true);
    if (tw::GameObject* root = engine().Find(tw::kPlayerObject)) player_ = root->FindDescendant(tw::kFpsPlayer);
    Update();
}

void MiniMap::Update() {
    if (!view_) return;
    // Read every frame, so a changed size shows at once; the clamp keeps a stray stored value
    // within the two steps.
    sizeStep_ = std::clamp(tw::PlayerPrefs::GetInt(StaticKey::MiniMapSize, 1), 1, kMaxSizeStep);
    if (auto* rt = gameObject().GetComponent<tw::ui::RectTransform>()) {
        const float s = side * static_cast<float>(sizeStep_);
        rt->sizeDelta = {s, s};
    }
    tw::Vec3 forward{0, 0, 1};
    // Without a player object the map stays at the last known centre and the heading points up.
    if (tw::GameObject* p = player_.get()) {
        centre_ = p->transform().position();
        forward = p->transform().forward();
    }
    const float k = Scale();
    auto place = [&](const Prop& p) {
        p.rect->anchoredPosition = MapPoint({p.x, 0, p.z});
        // At least one unit each way, so thin walls do not vanish at a small scale.
        p.rect->sizeDelta = {std::max(1.0f, p.w * k), std::max(1.0f, p.d * k)};
    };
    if (ground_) place(groundProp_);
    for (const Prop& p : props_) {
        if (p.rect) place(p);
    }
    const float flat = std::hypot(forward.x, forward.z);
    // Looking almost straight up or down leaves no usable flat direction, so the mark points up
    // instead of dividing by nearly zero.
    const Vec2 dir = flat > 1e-4f ? Vec2{forward.x / flat, forward.z / flat} : Vec2{0, 1};
    heading_->anchoredPosition = dir * 10.0f;

    // Real time keeps the sweeps going while the time scale is 0.
    const double now = engine().realtimeSinceStartup();
    if (now >= nextSweep_) {
        nextSweep_ = now + std::max(0.0f, sweepInterval);
        // The enemy list is rebuilt at most once a second, and only within a sweep, while
        // positions are read on each sweep. A new enemy can therefore appear on the map about a
        // second late.
        if (now >= nextRoster_) {
            nextRoster_ = now + kRosterSeconds;
            enemies_.clear();
            for (const tw::npc::EnemyInfo& info : tw::npc::ListEnemies()) enemies_.emplace_back(tw::npc::EnemyObject(info.index));
        }
        blips_.clear();
        const float range2 = radarRange * radarRange;
        for (const auto& ref : enemies_) {
            tw::GameObject* o = ref.get();
            // An enemy may have gone or been switched off since the list was built.
            if (!o || !o->activeInHierarchy()) continue;
            const auto* enemy = o->GetComponent<tw::npc::Enemy>();
            if (!enemy || enemy->state() == tw::npc::EnemyState::Dead) continue;
            const tw::Vec3 p = o->transform().position();
            const float dx = p.x - centre_.x, dz = p.z - centre_.z;
            // Squared distances avoid a root. The range is a circle on the ground plane, so the
            // corners of the square map show no enemies.
            if (dx * dx + dz * dz <= range2) blips_.push_back(p);
        }
    }
    enemiesShown_ = static_cast<int>(blips_.size());
    while (enemyDots_.size() < blips_.size()) enemyDots_.push_back(Dot(*enemyLayer_, "EnemyDot", 9, kEnemy, true));
    // Dots are reused and never destroyed: with 5 dots and 3 blips, the first three are placed and
    // the last two switched off.
    for (std::size_t i = 0; i < enemyDots_.size(); ++i) {
        tw::ui::RectTransform* dot = enemyDots_[i].get();
        if (!dot) continue;
        const bool shown = i < blips_.size();
        if (shown) dot->anchoredPosition = MapPoint(blips_[i]);
        if (dot->gameObject().activeSelf() != shown) dot->gameObject().SetActive(shown);
    }
}
