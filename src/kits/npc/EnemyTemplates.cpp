// The stock enemy kinds, the template an enemy is cloned from, and spawning.
#include <array>
#include <iterator>

#include "kits/npc/NpcEnemy.h"
#include "platform/Engine.h"
#include "platform/NpcKit.h"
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
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const HitBoxLayout& part = kLayout.at(i);
        GameObject& box = engine.CreateObject(kHitBoxNames[i], &root);
        box.transform().localPosition = part.center;
        auto& collider = box.AddComponent<BoxCollider>();
        collider.size = part.size;
        collider.isTrigger = true;
        collider.layer = Layer::HitBox;
    }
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
