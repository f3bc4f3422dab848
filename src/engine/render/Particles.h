#pragma once
// Short-lived sprites for the effects the kits announce: tracers, sparks,
// dust, blood, fire and smoke. Stepped on game time, so a pause holds them.
#include <random>
#include <vector>

#include "platform/Effects.h"
#include "platform/Math.h"

namespace tw::render {

struct ParticleVertex {
    float pos[3];
    float uvShape[3];  // uv -1..1, shape (0 puff, 1 streak)
    float color[4];
};

class Particles {
public:
    // Turns one announced effect into particles. `muzzle` replaces the
    // start of the player's own shots (they leave the held weapon).
    void Spawn(const EffectEvent& e, const Vec3& muzzle);
    // A wisp of smoke behind a flying grenade.
    void Trail(const Vec3& at);
    void Step(float dt);
    // Camera-facing quads, additive ones and blended ones apart.
    void Build(const Vec3& eye, const Vec3& right, const Vec3& up, std::vector<ParticleVertex>& additive,
               std::vector<ParticleVertex>& blended) const;
    std::size_t count() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        Vec3 pos, vel;
        Vec3 from, to;       // tracers: the path
        float age = 0, life = 1;
        float size0 = 0.1f, size1 = 0.1f;
        float color[4] = {1, 1, 1, 1};
        float gravity = 0, drag = 0;
        bool additive = false;
        bool streak = false;  // sparks: stretched along the velocity
        bool tracer = false;
    };
    // The part of a tracer's path drawn now, as seen from `eye`; false
    // when none is.
    static bool TracerSpan(const Item& p, const Vec3& eye, Vec3& tail, Vec3& head);
    float Rand(float lo, float hi);
    Vec3 RandDir();
    void Add(const Item& item);

    std::vector<Item> items_;
    std::minstd_rand rng_{12345};
};

}  // namespace tw::render
