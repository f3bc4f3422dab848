// The stock enemy kinds, the template an enemy is cloned from, and spawning.
#include <array>
#include <iterator>

#include "kits/npc/EnemyAnimator.h"
#include "kits/npc/NpcEnemy.h"
#include "platform/Engine.h"
#include "platform/NpcKit.h"
#include "platform/Visual.h"
#include "platform/physics/Collider.h"

namespace tw::npc {
namespace {

struct HitBoxLayout {
    Vec3 center;  // from the feet, facing +Z
    Vec3 size;
};

// A 1.8 m figure, in the order of kHitBoxNames; the head box is small, so
// head shots take aim.
constexpr std::array<HitBoxLayout, std::size(kHitBoxNames)> kLayout{{
    {{0.0f, 1.62f, 0.0f}, {0.26f, 0.32f, 0.26f}},   // NeckHead
    {{0.0f, 1.15f, 0.0f}, {0.46f, 0.60f, 0.28f}},   // Spine
    {{-0.32f, 1.15f, 0.0f}, {0.16f, 0.60f, 0.16f}}, // LeftArm
    {{0.32f, 1.15f, 0.0f}, {0.16f, 0.60f, 0.16f}},  // RightArm
    {{-0.12f, 0.42f, 0.0f}, {0.18f, 0.84f, 0.20f}}, // LeftLeg
    {{0.12f, 0.42f, 0.0f}, {0.18f, 0.84f, 0.20f}},  // RightLeg
}};

// How each kind is dressed: uniform, trousers, skin, and the rifle's length.
struct Dress {
    Vec3 uniform, trousers, skin;
    float rifleLength;
};

Dress DressOf(const std::string& kind) {
    if (kind == "Heavy") return {{0.2f, 0.21f, 0.23f}, {0.14f, 0.15f, 0.16f}, {0.55f, 0.4f, 0.3f}, 0.95f};
    if (kind == "Marksman") return {{0.55f, 0.48f, 0.32f}, {0.42f, 0.36f, 0.24f}, {0.72f, 0.55f, 0.42f}, 1.2f};
    return {{0.33f, 0.38f, 0.22f}, {0.27f, 0.3f, 0.2f}, {0.78f, 0.6f, 0.46f}, 0.85f};
}

// The hit box is the shape: its visual is exactly its collider.
void Dressed(GameObject& box, const Vec3& size, std::string_view part, const Dress& dress) {
    auto& look = box.AddComponent<MeshVisual>();
    look.size = size;
    if (part == "NeckHead") {
        look.material = Material::Skin;
        look.color = dress.skin;
    } else {
        look.material = Material::Cloth;
        look.color = part == "LeftLeg" || part == "RightLeg" ? dress.trousers : dress.uniform;
    }
}

}  // namespace

EnemyProfile RiflemanProfile() {
    EnemyProfile s;
    s.name = "Rifleman";
    return s;
}

EnemyProfile HeavyProfile() {
    EnemyProfile s;
    s.name = "Heavy";
    s.health = 220.0f;
    s.moveSpeed = 1.0f;
    s.viewDistance = 45.0f;
    s.burstSize = 6;
    s.fireInterval = 3.0f;
    s.baseDamage = 5.0f;
    s.baseAccuracy = 0.45f;
    s.reactionTime = 1.1f;
    s.effectiveRange = 25.0f;
    s.patrolRadius = 2.5f;
    s.turnSpeed = 120.0f;
    return s;
}

EnemyProfile MarksmanProfile() {
    EnemyProfile s;
    s.name = "Marksman";
    s.health = 80.0f;
    s.moveSpeed = 0.0f;
    s.viewDistance = 120.0f;
    s.viewCone = 80.0f;
    s.burstSize = 1;
    s.fireInterval = 3.5f;
    s.baseDamage = 18.0f;
    s.baseAccuracy = 0.8f;
    s.reactionTime = 1.4f;
    s.effectiveRange = 90.0f;
    s.patrolRadius = 0.0f;
    s.turnSpeed = 90.0f;
    return s;
}

std::vector<EnemyProfile> StockTemplates() { return {RiflemanProfile(), HeavyProfile(), MarksmanProfile()}; }

std::string_view StateName(EnemyState state) {
    switch (state) {
        case EnemyState::Idle: return "idle";
        case EnemyState::Patrolling: return "patrolling";
        case EnemyState::Alerted: return "alerted";
        case EnemyState::Engaging: return "engaging";
        case EnemyState::Dead: return "dead";
    }
    return "unknown";
}

GameObject& BuildEnemyTemplate(const EnemyProfile& profile, GameObject* parent) {
    Engine& engine = Engine::Get();
    GameObject& root = engine.CreateObject(profile.name, parent);
    // Inactive before anything is attached, so the template itself never
    // wakes, enlists or fights.
    root.SetActive(false);
    root.AddComponent<NpcEnemy>(profile);
    const Dress dress = DressOf(profile.name);
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const HitBoxLayout& part = kLayout.at(i);
        GameObject& box = engine.CreateObject(kHitBoxNames[i], &root);
        box.transform().localPosition = part.center;
        auto& collider = box.AddComponent<BoxCollider>();
        collider.size = part.size;
        collider.isTrigger = true;
        collider.layer = Layer::HitBox;
        Dressed(box, part.size, kHitBoxNames[i], dress);
        if (std::string_view(kHitBoxNames[i]) == "RightArm") {
            // The rifle in the right hand, along the arm, pointing where it
            // points; equipment, not a hit box.
            GameObject& rifle = engine.CreateObject("Rifle", &box);
            rifle.transform().localPosition = {-0.16f, -0.28f + (0.85f - dress.rifleLength) * 0.3f, 0.05f};
            auto& gun = rifle.AddComponent<MeshVisual>();
            gun.material = Material::Metal;
            gun.color = {0.09f, 0.09f, 0.1f};
            gun.size = {0.06f, dress.rifleLength, 0.11f};
        }
    }
    root.AddComponent<EnemyAnimator>();
    return root;
}

GameObject& SpawnEnemy(const GameObject& enemyTemplate, const Vec3& position, const Quat& rotation,
                       const EnemyTuning& tuning) {
    Engine& engine = Engine::Get();
    GameObject& enemy = engine.Instantiate(enemyTemplate, nullptr);
    enemy.transform().SetPosition(position);
    enemy.transform().SetRotation(rotation);
    if (auto* e = enemy.GetComponent<Enemy>()) e->SetTuning(tuning);
    enemy.SetActive(true);
    return enemy;
}

}  // namespace tw::npc
