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
};

Damageable* DamageableOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (auto* d = dynamic_cast<Damageable*>(c.get())) return d;
    }
    return nullptr;
}

GameObject* FindDamageableBelow(GameObject& root) {
    if (!root.activeInHierarchy()) return nullptr;
    if (DamageableOn(root)) return &root;
    for (const auto& child : root.children()) {
        if (GameObject* found = FindDamageableBelow(*child)) return found;
    }
    return nullptr;
}

void Refresh(TargetCache& cache) {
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
    if (cache.frame != engine.frameCount()) {
        cache.frame = engine.frameCount();
        if (!cache.body || !cache.eye) Refresh(cache);
    }
    GameObject* body = cache.body.get();
    GameObject* eye = cache.eye.get();
    if (!body || !eye || !body->activeInHierarchy()) return std::nullopt;
    Damageable* damageable = DamageableOn(*body);
    if (!damageable) return std::nullopt;
    return PlayerTarget{damageable, eye->transform().position(), body->transform().position()};
}

}  // namespace tw::npc
