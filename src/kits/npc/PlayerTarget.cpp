/*
 * Gives enemies the player's damageable body and its current eye and body positions. LocatePlayer
 * keeps the objects it found in a TargetCache held in an engine slot, and Refresh refills that
 * cache when either object is gone. The positions are read on every call, so they stay current
 * while the search itself is skipped.
 */
#include "kits/npc/PlayerTarget.h"

#include <cstdint>

#include "platform/Engine.h"
#include "platform/ObjectNames.h"
#include "platform/Ref.h"

namespace tw::npc {
namespace {

struct TargetCache {
    std::int64_t frame = -1;
    Ref<GameObject> body;
    Ref<GameObject> eye;
    // The body's Damageable, found once a frame rather than cast for every
    // enemy that asks.
    Ref<Component> damageableOwner;
    Damageable* damageable = nullptr;
};

Component* DamageableComponentOn(const GameObject& object, Damageable** out) {
    for (const auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (auto* d = dynamic_cast<Damageable*>(c.get())) {
            if (out) *out = d;
            return c.get();
        }
    }
    return nullptr;
}

bool DamageableOn(const GameObject& object) { return DamageableComponentOn(object, nullptr) != nullptr; }

// Depth first, an object before its children. An inactive object rules out its whole subtree, and
// the result is null when nothing fits.
GameObject* FindDamageableBelow(GameObject& root) {
    if (!root.activeInHierarchy()) return nullptr;
    if (DamageableOn(root)) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindDamageableBelow(*child)) return found;
    }
    return nullptr;
}

void Refresh(TargetCache& cache) {
    // Both are cleared first, so an early return below leaves an empty cache and LocatePlayer
    // reports no target.
    cache.body.Reset();
    cache.eye.Reset();
    GameObject* root = Engine::Get().Find(names::kPlayer);
    if (!root) return;
    GameObject* body = root->FindDescendant("FPS Player");
    if (!body || !DamageableOn(*body)) body = FindDamageableBelow(*root);
    if (!body) return;
    cache.body = body;
    GameObject* eye = root->FindDescendant("FPS Camera");
    cache.eye = eye ? eye : body;
}

}  // namespace

std::optional<PlayerTarget> LocatePlayer() {
    Engine& engine = Engine::Get();
    auto& cache = engine.Slot<TargetCache>();
    // One search per frame at most, and only when the last target is gone.
    const bool newFrame = cache.frame != engine.frameCount();
    if (newFrame) {
        // Stamped before the search, so a failed one is not repeated by the next enemy asking in
        // this frame.
        cache.frame = engine.frameCount();
        if (!cache.body || !cache.eye) Refresh(cache);
    }
    GameObject* body = cache.body.get();
    GameObject* eye = cache.eye.get();
    if (!body || !eye || !body->activeInHierarchy()) return std::nullopt;
    Component* owner = cache.damageableOwner.get();
    if (newFrame || !owner || owner->destroyed() || &owner->gameObject() != body) {
        // DamageableComponentOn leaves its output untouched when it finds nothing, so the old
        // pointer has to be cleared here.
        cache.damageable = nullptr;
        cache.damageableOwner = DamageableComponentOn(*body, &cache.damageable);
    }
    if (!cache.damageable) return std::nullopt;
    return PlayerTarget{cache.damageable, eye->transform().position(), body->transform().position()};
}

}  // namespace tw::npc
