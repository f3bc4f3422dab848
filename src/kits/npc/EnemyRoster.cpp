/*
 * Keeps the enemies in one list per engine, where the position in the list is an enemy's public
 * index. Destroyed enemies keep their slot so later indexes do not shift, and lookups by index go
 * through EnemyAt, which turns a stale slot into null. The list is emptied only by Enlist, once no
 * entry is alive.
 */
#include "kits/npc/EnemyRoster.h"

#include <algorithm>

#include "kits/npc/NpcEnemy.h"
#include "platform/Engine.h"
#include "platform/NpcKit.h"
#include "platform/physics/Collider.h"

namespace tw::npc {

EnemyRoster& Roster() { return Engine::Get().Slot<EnemyRoster>(); }

int Enlist(NpcEnemy& enemy) {
    auto& entries = Roster().entries;
    // Enemies live with their scene: once none is left, a new scene's
    // enemies number from 0 again.
    if (std::none_of(entries.begin(), entries.end(), [](const Ref<NpcEnemy>& e) { return e.alive(); })) {
        entries.clear();
    }
    // Enlisting twice gives the first index again instead of a second entry.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Is(&enemy)) return static_cast<int>(i);
    }
    entries.emplace_back(&enemy);
    return static_cast<int>(entries.size()) - 1;
}

namespace {

// Null for a negative or too large index and for a destroyed enemy; a killed one whose object
// remains is still returned.
NpcEnemy* EnemyAt(int index) {
    const auto& entries = Roster().entries;
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
    NpcEnemy* enemy = entries.at(static_cast<std::size_t>(index)).get();
    if (!enemy || enemy->gameObject().destroyed()) return nullptr;
    return enemy;
}

}  // namespace

void NotifyShotNear(const Vec3& point) {
    // Copy: an alert may run game code that spawns or destroys.
    auto entries = Roster().entries;
    for (const auto& ref : entries) {
        if (NpcEnemy* enemy = ref.get(); enemy && enemy->gameObject().activeInHierarchy()) {
            enemy->NotifyShotNear(point);
        }
    }
}

std::vector<EnemyInfo> ListEnemies() {
    std::vector<EnemyInfo> out;
    const auto& entries = Roster().entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        NpcEnemy* enemy = EnemyAt(static_cast<int>(i));
        if (!enemy) continue;
        // Carries the slot number, not the place in the result: with slot 1 of three destroyed,
        // the indexes are 0 and 2.
        out.push_back({static_cast<int>(i), enemy->profile().name, enemy->state(), enemy->health(),
                       enemy->transform().position(), enemy->HitBoxNames()});
    }
    return out;
}

GameObject* EnemyObject(int index) {
    NpcEnemy* enemy = EnemyAt(index);
    return enemy ? &enemy->gameObject() : nullptr;
}

std::optional<Vec3> HitBoxPoint(int index, std::string_view hitBox) {
    NpcEnemy* enemy = EnemyAt(index);
    if (!enemy) return std::nullopt;
    const BoxCollider* box = enemy->HitBox(hitBox);
    if (!box) return std::nullopt;
    return box->WorldCenter();
}

}  // namespace tw::npc
