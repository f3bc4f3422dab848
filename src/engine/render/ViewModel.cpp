#include "engine/render/ViewModel.h"

#include <algorithm>
#include <cmath>

#include "platform/player/WeaponManager.h"

namespace tw::render {
namespace {

struct Part {
    Shape shape;
    Material material;
    Vec3 color;
    Vec3 pos;
    Vec3 size;
    Vec3 euler;  // pitch, yaw, roll (degrees)
};

constexpr Vec3 kGun{0.2f, 0.2f, 0.22f};
constexpr Vec3 kPolymer{0.26f, 0.25f, 0.23f};
constexpr Vec3 kWood{0.42f, 0.26f, 0.13f};
constexpr Vec3 kGlove{0.25f, 0.21f, 0.17f};
constexpr Vec3 kSleeve{0.3f, 0.34f, 0.22f};
constexpr Vec3 kCamo{0.32f, 0.34f, 0.25f};
constexpr float kRedDotDistance = 0.35f;  // metres ahead of the eye, seen through the tube
constexpr float kRedDotRadius = 0.0055f;  // radians: a few pixels at any window size

struct Model {
    std::vector<Part> parts;
    float muzzleZ;
    float muzzleY;
    // The line the eye looks along when the gun is raised: its height above
    // the gun's origin, and how far ahead of the eye the origin then sits.
    float sightY;
    float adsZ;
};

constexpr Vec3 kAlong{90, 0, 0};  // a cylinder's axis turned to point forward
constexpr Vec3 kSightBlack{0.06f, 0.06f, 0.065f};

// A ring of short boxes round the sight line (x and y in the gun's space),
// `depth` long along it: a red dot's tube, an aperture, a post's hood.
void Ring(std::vector<Part>& out, float y, float z, float radius, float wall, float depth, const Vec3& color,
          int segments = 16, Material material = Material::Metal) {
    constexpr float kTau = 6.28318531f;
    // Long enough to close the ring's outer edge; the overlaps fall inside.
    const float chord = kTau * (radius + wall) / static_cast<float>(segments) * 1.02f;
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float r = radius + wall * 0.5f;
        out.push_back({Shape::Box, material, color, {r * std::cos(a), y + r * std::sin(a), z}, {chord, wall, depth},
                       {0, 0, a * 57.2957795f + 90.0f}});
    }
}

// Each gun carries its own sights on top, their line at sightY: a red dot
// in a tube on the rifles, a ghost ring and a hooded post on the SMGs, a
// bead at the end of a rib on the shotgun, a notch and a post on the
// pistols. Nothing of a gun rises above that line, so what is aimed at
// stays in view above it.
Model ModelFor(WeaponKind kind) {
    const Vec3 along = kAlong;
    switch (kind) {
        case WeaponKind::Pistol: {
            Model m{{{Shape::Box, Material::Metal, kGun, {0, 0.04f, 0.06f}, {0.036f, 0.042f, 0.19f}, {}},
                     {Shape::Box, Material::Plain, kPolymer, {0, 0.012f, 0.05f}, {0.033f, 0.03f, 0.15f}, {}},
                     {Shape::Box, Material::Plain, kPolymer, {0, -0.04f, -0.005f}, {0.032f, 0.1f, 0.045f}, {-14, 0, 0}}},
                    0.16f, 0.04f, 0.07f, 0.36f};
            // The rear blade with its square notch, and the front post that
            // sits in it, its top level with the blade's.
            for (float side : {-1.0f, 1.0f}) {
                m.parts.push_back({Shape::Box, Material::Metal, kSightBlack, {side * 0.011f, 0.0645f, -0.025f},
                                   {0.012f, 0.011f, 0.009f}, {}});
                m.parts.push_back({Shape::Box, Material::Glow, {0.55f, 0.95f, 0.45f},
                                   {side * 0.011f, 0.0655f, -0.0301f}, {0.0026f, 0.0026f, 0.001f}, {}});
            }
            m.parts.push_back({Shape::Box, Material::Metal, kSightBlack, {0, 0.065f, 0.145f}, {0.0055f, 0.01f, 0.008f}, {}});
            m.parts.push_back({Shape::Box, Material::Glow, {0.55f, 0.95f, 0.45f}, {0, 0.0663f, 0.1408f},
                               {0.0026f, 0.0026f, 0.001f}, {}});
            return m;
        }
        case WeaponKind::Smg: {
            Model m{{{Shape::Box, Material::Metal, kGun, {0, 0.03f, 0.06f}, {0.05f, 0.08f, 0.25f}, {}},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.045f, 0.24f}, {0.024f, 0.12f, 0.024f}, along},
                     {Shape::Box, Material::Metal, kGun, {0, -0.09f, 0.12f}, {0.034f, 0.17f, 0.05f}, {8, 0, 0}},
                     {Shape::Box, Material::Plain, kPolymer, {0, -0.05f, -0.02f}, {0.04f, 0.1f, 0.05f}, {-14, 0, 0}},
                     {Shape::Box, Material::Plain, kPolymer, {0, 0.02f, -0.14f}, {0.02f, 0.05f, 0.16f}, {}},
                     // The rail the sights stand on.
                     {Shape::Box, Material::Metal, kSightBlack, {0, 0.074f, 0.08f}, {0.022f, 0.008f, 0.26f}, {}}},
                    0.3f, 0.045f, 0.1f, 0.14f};
            // A ghost ring at the back, on its block.
            Ring(m.parts, 0.1f, -0.02f, 0.0055f, 0.0035f, 0.006f, kSightBlack, 28);
            m.parts.push_back({Shape::Box, Material::Metal, kSightBlack, {0, 0.084f, -0.02f}, {0.016f, 0.012f, 0.012f}, {}});
            // The front post under its hood, at the muzzle.
            m.parts.push_back({Shape::Box, Material::Metal, kSightBlack, {0, 0.0865f, 0.25f}, {0.003f, 0.027f, 0.004f}, {}});
            Ring(m.parts, 0.098f, 0.25f, 0.0105f, 0.0022f, 0.01f, kSightBlack, 20);
            m.parts.push_back({Shape::Box, Material::Metal, kSightBlack, {0, 0.0715f, 0.25f}, {0.014f, 0.029f, 0.014f}, {}});
            return m;
        }
        case WeaponKind::Shotgun: {
            Model m{{{Shape::Box, Material::Metal, kGun, {0, 0.03f, 0.04f}, {0.055f, 0.08f, 0.2f}, {}},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.055f, 0.38f}, {0.032f, 0.56f, 0.032f}, along},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.022f, 0.33f}, {0.026f, 0.44f, 0.026f}, along},
                     {Shape::Box, Material::Wood, kWood, {0, 0.02f, 0.3f}, {0.06f, 0.06f, 0.15f}, {}},
                     {Shape::Box, Material::Wood, kWood, {0, -0.01f, -0.2f}, {0.05f, 0.1f, 0.28f}, {-6, 0, 0}},
                     // The flat rib along the barrel, and the brass bead at
                     // its end: the one mark a shotgun needs.
                     {Shape::Box, Material::Metal, kSightBlack, {0, 0.0735f, 0.38f}, {0.009f, 0.005f, 0.56f}, {}},
                     {Shape::Sphere, Material::Glow, {0.95f, 0.78f, 0.42f}, {0, 0.0815f, 0.645f}, {0.011f, 0.011f, 0.011f}, {}}},
                    0.66f, 0.055f, 0.0815f, 0.28f};
            return m;
        }
        case WeaponKind::Sniper:
            return {{{Shape::Box, Material::Metal, kCamo, {0, 0.03f, 0.05f}, {0.05f, 0.08f, 0.42f}, {}},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.045f, 0.5f}, {0.024f, 0.5f, 0.024f}, along},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.11f, 0.07f}, {0.046f, 0.32f, 0.046f}, along},
                     {Shape::Cylinder, Material::Metal, kGun, {0, 0.11f, 0.22f}, {0.056f, 0.06f, 0.056f}, along},
                     {Shape::Box, Material::Metal, kGun, {0, -0.06f, 0.1f}, {0.04f, 0.08f, 0.08f}, {}},
                     {Shape::Box, Material::Plain, kCamo, {0, -0.01f, -0.24f}, {0.05f, 0.11f, 0.26f}, {-4, 0, 0}},
                     {Shape::Box, Material::Metal, kGun, {0.04f, 0.05f, -0.02f}, {0.05f, 0.012f, 0.012f}, {}}},
                    0.75f, 0.045f, 0.11f, 0.2f};
        case WeaponKind::Grenade:
            return {{{Shape::Sphere, Material::Metal, {0.24f, 0.28f, 0.16f}, {0, 0.02f, 0.05f}, {0.07f, 0.085f, 0.07f}, {}},
                     {Shape::Box, Material::Metal, kGun, {0, 0.07f, 0.04f}, {0.016f, 0.05f, 0.02f}, {10, 0, 0}}},
                    0.08f, 0.02f, 0.0f, 0.3f};
        case WeaponKind::Rifle:
            break;
    }
    Model m{{{Shape::Box, Material::Metal, kGun, {0, 0.03f, 0.05f}, {0.05f, 0.08f, 0.32f}, {}},
             {Shape::Box, Material::Plain, kPolymer, {0, 0.032f, 0.3f}, {0.062f, 0.066f, 0.22f}, {}},
             {Shape::Cylinder, Material::Metal, kGun, {0, 0.045f, 0.5f}, {0.022f, 0.24f, 0.022f}, along},
             {Shape::Box, Material::Metal, kGun, {0, -0.07f, 0.12f}, {0.045f, 0.14f, 0.07f}, {14, 0, 0}},
             {Shape::Box, Material::Plain, kPolymer, {0, -0.05f, -0.03f}, {0.04f, 0.1f, 0.05f}, {-15, 0, 0}},
             {Shape::Box, Material::Plain, kPolymer, {0, 0.0f, -0.2f}, {0.045f, 0.085f, 0.2f}, {}},
             // The top rail, and the red dot's mount on it.
             {Shape::Box, Material::Metal, kSightBlack, {0, 0.074f, 0.1f}, {0.024f, 0.008f, 0.3f}, {}},
             {Shape::Box, Material::Metal, kSightBlack, {0, 0.09f, 0.075f}, {0.026f, 0.024f, 0.045f}, {}}},
            0.62f, 0.045f, 0.125f, 0.1f};
    // The red dot's tube, its front a little wider, and the turret on its
    // side; the dot itself is drawn on the line of sight (Build).
    Ring(m.parts, 0.125f, 0.0775f, 0.0205f, 0.003f, 0.035f, kSightBlack, 24);
    Ring(m.parts, 0.125f, 0.097f, 0.0225f, 0.003f, 0.006f, kGun, 24);
    m.parts.push_back({Shape::Cylinder, Material::Metal, kSightBlack, {0.0275f, 0.125f, 0.0775f}, {0.012f, 0.01f, 0.012f},
                       {0, 0, 90}});
    return m;
}

Affine Pose(const Vec3& pos, const Vec3& euler, const Vec3& size = {1, 1, 1}) {
    return Affine::Compose(pos, Quat::Euler(euler.x, euler.y, euler.z), size);
}

}  // namespace

void ViewModel::OnShot() { pendingShot_ = true; }

void ViewModel::Build(const WeaponManager& weapons, const Affine& camera, float dt, double now,
                      std::vector<DrawItem>& out) {
    if (weapons.weaponCount() == 0) return;
    const WeaponSlot& slot = weapons.weapon(weapons.currentWeaponIndex());
    if (weapons.currentWeaponIndex() != lastIndex_) {
        if (lastIndex_ >= 0) switchT_ = 0;
        lastIndex_ = weapons.currentWeaponIndex();
        recoil_ = 0;
    }
    if (pendingShot_) {
        pendingShot_ = false;
        recoil_ = 1;
        flash_ = 0.05f;
    }
    switchT_ = std::min(1.0f, switchT_ + dt / 0.45f);
    recoil_ = std::max(0.0f, recoil_ - dt * (slot.stats.isSniper() ? 4.0f : 10.0f));
    flash_ = std::max(0.0f, flash_ - dt);
    const bool ads = weapons.scoped() && !weapons.throughScope();
    // The first frame drawn shows the gun where it is held, raised or not
    // (a screenshot of a game that has not been drawing); later ones move it.
    adsBlend_ = posed_ ? std::clamp(adsBlend_ + (ads ? dt : -dt) * 6.0f, 0.0f, 1.0f) : (ads ? 1.0f : 0.0f);
    posed_ = true;
    if (weapons.throughScope()) return;  // the scope overlay shows instead

    const Model model = ModelFor(slot.stats.kind);
    const float t = static_cast<float>(now);
    const float reload = std::sin(3.14159265f * weapons.reloadProgress());
    const float drop = (1 - switchT_) * (1 - switchT_);
    // Raised, the gun holds still on its sight line and kicks less.
    const float kick = recoil_ * (slot.stats.isSniper() ? 1.6f : 1.0f) * (1 - 0.5f * adsBlend_);
    const float sway = 1 - adsBlend_;
    // The blend eases in and out, so the sights settle onto the line.
    const float a = adsBlend_ * adsBlend_ * (3 - 2 * adsBlend_);
    Vec3 pos = Vec3{0.2f, -0.21f, 0.47f} * (1 - a) + Vec3{0, -model.sightY, model.adsZ} * a;
    pos += Vec3{0.004f * std::sin(1.3f * t) * sway, 0.003f * std::sin(2.1f * t) * sway, 0};
    pos += Vec3{-0.03f * reload, 0.012f * kick - 0.05f * reload - 0.3f * drop, -0.05f * kick};
    const Vec3 euler{-6.0f * kick + 12.0f * reload + 40.0f * drop, -2.0f * (1 - a) - 10.0f * reload, 30.0f * reload};
    const Affine gun = camera * Pose(pos, euler);

    auto add = [&](const Affine& base, const Part& p) {
        out.push_back(MakeItem(base * Pose(p.pos, p.euler, p.size), p.color, p.shape, p.material, false, 0.0f));
    };
    for (const Part& p : model.parts) add(gun, p);
    // The hands: one on the grip, one under the fore-end (a pistol is held
    // in both hands at the grip).
    const bool longGun = slot.stats.kind != WeaponKind::Pistol && !slot.stats.isGrenade();
    add(gun, {Shape::Box, Material::Plain, kGlove, {0, -0.05f, -0.03f}, {0.055f, 0.09f, 0.095f}, {-15, 0, 0}});
    add(gun, {Shape::Box, Material::Cloth, kSleeve, {0.03f, -0.11f, -0.24f}, {0.08f, 0.08f, 0.36f}, {-22, -8, 0}});
    if (longGun) {
        add(gun, {Shape::Box, Material::Plain, kGlove, {0, 0.0f, 0.3f}, {0.085f, 0.05f, 0.1f}, {}});
        add(gun, {Shape::Box, Material::Cloth, kSleeve, {-0.1f, -0.06f, 0.13f}, {0.065f, 0.065f, 0.3f}, {-10, 45, 0}});
    } else if (!slot.stats.isGrenade()) {
        add(gun, {Shape::Box, Material::Plain, kGlove, {-0.035f, -0.055f, -0.01f}, {0.045f, 0.085f, 0.09f}, {-15, 8, 0}});
    }
    muzzle_ = gun.Point({0, model.muzzleY, model.muzzleZ});
    // A red dot shows on the line of sight wherever the tube has moved to
    // (it has no parallax), once the tube is up in front of the eye.
    if (slot.stats.kind == WeaponKind::Rifle && adsBlend_ > 0.85f) {
        const float d = kRedDotDistance, r = kRedDotRadius * d;
        out.push_back(MakeItem(camera * Pose({0, 0, d}, {}, {2 * r, 2 * r, 2 * r}), {1.0f, 0.08f, 0.05f}, Shape::Sphere,
                               Material::Glow, false, 0.0f));
    }
    if (flash_ > 0 && !slot.stats.isGrenade()) {
        const float s = 0.8f + 0.4f * std::fabs(std::sin(t * 91.0f));
        add(gun, {Shape::Sphere, Material::Glow, {1.0f, 0.75f, 0.35f}, {0, model.muzzleY, model.muzzleZ + 0.04f},
                  Vec3{0.05f, 0.05f, 0.07f} * s, {}});
        add(gun, {Shape::Cone, Material::Glow, {1.0f, 0.9f, 0.55f}, {0, model.muzzleY, model.muzzleZ + 0.12f},
                  Vec3{0.035f, 0.11f, 0.035f} * s, {90, 0, t * 500.0f}});
    }
}

}  // namespace tw::render
