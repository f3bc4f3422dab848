#pragma once
// The per-engine physics state: every enabled collider and body, in the
// order they were enabled, and the frame hook that steps the bodies.
#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"

namespace tw::physics {

struct PhysicsWorld {
    std::vector<Ref<BoxCollider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    float gravity = Physics::kDefaultGravity;
    bool hooked = false;

    template <class T>
    static void Add(std::vector<Ref<T>>& list, T& item) {
        for (const auto& r : list) {
            if (r.Is(&item)) return;
        }
        list.emplace_back(&item);
    }
    template <class T>
    static void Remove(std::vector<Ref<T>>& list, const T& item) {
        std::erase_if(list, [&](const Ref<T>& r) { return !r.alive() || r.get() == &item; });
    }
};

// The world of the running engine; nullptr when no engine runs.
PhysicsWorld* CurrentWorld();
PhysicsWorld& WorldOf(Engine& engine);

// One step of every dynamic body by `dt` seconds.
void StepBodies(PhysicsWorld& world, float dt);

// Oriented box in world space.
struct Obb {
    Vec3 center;
    Vec3 half;
    Vec3 axis[3];
};
Obb MakeObb(const Vec3& center, const Vec3& half, const Quat& rotation);
Obb WorldBox(const BoxCollider& box);
// Overlap with a little slack, so resting contact does not count.
bool Overlaps(const Obb& a, const Obb& b, float slack = 1e-4f);
// Half size of a box's world-aligned bounds: a quick first test.
Vec3 Reach(const Obb& b);
Vec3 LossyScale(const Transform& t);

}  // namespace tw::physics
