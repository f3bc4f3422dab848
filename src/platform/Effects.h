#pragma once
// Short-lived effects the kits announce and the renderer shows: muzzle
// flashes, tracers, impacts, blood, grenade throws and explosions. The
// queue is bounded, so a run with nothing drawing it (headless) stays small.
#include <cstddef>
#include <deque>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace tw {

enum class EffectKind { Shot, Impact, Blood, Explosion };

struct EffectEvent {
    EffectKind kind = EffectKind::Shot;
    Vec3 from;    // Shot: the muzzle; Impact/Blood/Explosion: the point
    Vec3 to;      // Shot: where the round stopped
    Vec3 normal;  // Impact: the struck surface's normal, if known
    bool byPlayer = false;
    bool hit = false;  // Shot: it struck something
    float size = 1.0f; // Explosion: blast radius
};

struct EffectQueue {
    static constexpr std::size_t kCapacity = 256;
    std::deque<EffectEvent> events;
    void Push(const EffectEvent& e) {
        if (events.size() >= kCapacity) events.pop_front();
        events.push_back(e);
    }
};

inline void PublishEffect(const EffectEvent& e) {
    if (Engine* engine = Engine::Current()) engine->Slot<EffectQueue>().Push(e);
}

}  // namespace tw
