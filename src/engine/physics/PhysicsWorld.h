#pragma once
// The per-engine physics state: the enabled colliders filed by layer (the
// Level boxes that stay put in the static index, every other box in its
// layer's list of moving boxes), the bodies in the order they were enabled,
// and the frame hook that steps the bodies.
#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "engine/physics/StaticIndex.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace tw::physics {

class PhysicsWorld {
public:
    std::vector<Ref<Rigidbody>> bodies;
    float gravity = Physics::kDefaultGravity;
    bool hooked = false;
    EngineCore* core = nullptr;  // set by WorldOf: the count of watched moves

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

    // A collider enabled, disabled, or assigned a layer or shape.
    void File(BoxCollider& box);
    void Unfile(BoxCollider& box);
    void Refile(BoxCollider& box);

    // The static index, up to date; call before walking it.
    const StaticIndex& Statics();
    // The moving boxes on a layer of `mask`, a layer after another.
    template <class Visit>
    void ForEachMoving(LayerMask mask, Visit&& visit) const {
        for (LayerMask m = mask & filled_; m != 0; m &= m - 1) {
            for (BoxCollider* box : moving_[static_cast<std::size_t>(std::countr_zero(m))]) visit(*box);
        }
    }
    static std::uint64_t OrderOf(const BoxCollider& box) { return box.order_; }

private:
    void Place(BoxCollider& box);
    void Take(BoxCollider& box);

    static constexpr std::size_t kLayers = 32;
    std::array<std::vector<BoxCollider*>, kLayers> moving_;
    LayerMask filled_ = 0;  // layers with moving boxes
    StaticIndex statics_;
    std::uint64_t nextOrder_ = 0;
    std::vector<BoxCollider*> moved_;
};

// The world of the running engine; nullptr when no engine runs.
PhysicsWorld* CurrentWorld();
PhysicsWorld& WorldOf(Engine& engine);

// The static boxes whose bounds overlap `bounds`, in no set order: the query
// a renderer's culling starts from.
std::vector<BoxCollider*> StaticBoxesIn(Engine& engine, const Aabb& bounds);

// One step of every dynamic body by `dt` seconds.
void StepBodies(PhysicsWorld& world, float dt);

Obb MakeObb(const Vec3& center, const Vec3& half, const Quat& rotation);
Obb WorldBox(const BoxCollider& box);
// Overlap with a little slack, so resting contact does not count.
bool Overlaps(const Obb& a, const Obb& b, float slack = 1e-4f);
// Half size of a box's world-aligned bounds: a quick first test.
Vec3 Reach(const Obb& b);
Vec3 LossyScale(const Transform& t);

}  // namespace tw::physics
