/*
 * Keeps the filed boxes of an engine in two stores, a static index for Level boxes not known to
 * have moved and per-layer lists for the rest, and tests oriented boxes for overlap. File and
 * Unfile add and remove a box, Refile follows a changed field, and Place and Take do the list work
 * from the flags kept on the box. The index is read through Statics, which first refiles the boxes
 * found to have moved.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/EngineCore.h"

namespace tw::physics {

PhysicsWorld* CurrentWorld() {
    Engine* e = Engine::Current();
    return e ? &WorldOf(*e) : nullptr;
}

PhysicsWorld& WorldOf(Engine& engine) {
    auto& world = engine.Slot<PhysicsWorld>();
    world.core = &engine.core();
    return world;
}

void PhysicsWorld::File(BoxCollider& box) {
    if (box.world_) return;
    box.world_ = this;
    box.order_ = ++nextOrder_;
    // A box that is disabled and enabled again gets a fresh order and may enter the static index
    // once more.
    box.moved_ = false;
    Place(box);
}

void PhysicsWorld::Unfile(BoxCollider& box) {
    if (box.world_ != this) return;
    Take(box);
    box.world_ = nullptr;
}

void PhysicsWorld::Refile(BoxCollider& box) {
    if (box.world_ != this) return;
    if (box.layer == box.filedLayer_) {
        // Same list: only the index's boxes depend on the shape.
        if (box.indexed_) statics_.MarkStale();
        return;
    }
    // Take finds the list through filedLayer_, the old layer, so it must run before Place
    // overwrites that.
    Take(box);
    Place(box);  // keeps its enable order
}

void PhysicsWorld::Place(BoxCollider& box) {
    box.filedLayer_ = box.layer;
    box.indexed_ = box.layer == Layer::Level && !box.moved_;
    if (box.indexed_) {
        statics_.Insert(box, box.order_);
        return;
    }
    const auto layer = static_cast<std::size_t>(box.filedLayer_);
    moving_.at(layer).push_back(&box);
    // One bit per layer with a non-empty moving list: layer 2 sets the value 4. Boxes in the
    // static index are not counted here.
    filled_ |= LayerMask{1} << layer;
}

void PhysicsWorld::Take(BoxCollider& box) {
    if (box.indexed_) {
        statics_.Erase(box);
        box.indexed_ = false;
        return;
    }
    const auto layer = static_cast<std::size_t>(box.filedLayer_);
    auto& list = moving_.at(layer);
    std::erase(list, &box);
    if (list.empty()) filled_ &= ~(LayerMask{1} << layer);
}

const StaticIndex& PhysicsWorld::Statics() {
    moved_.clear();
    statics_.Refresh(core ? core->watchedMoves : 0, moved_);
    // A Level box that moved is a moving box from now on: moving it again
    // costs no rebuild.
    for (BoxCollider* box : moved_) {
        box->indexed_ = false;
        box->moved_ = true;
        Place(*box);
    }
    return statics_;
}

std::vector<BoxCollider*> StaticBoxesIn(Engine& engine, const Aabb& bounds) {
    std::vector<BoxCollider*> out;
    WorldOf(engine).Statics().Cull([&](const Aabb& b) { return b.Overlaps(bounds); },
                                   [&](const StaticIndex::Item& i) {
                                       if (i.bounds.Overlaps(bounds)) out.push_back(i.box);
                                   });
    return out;
}

// Multiplies component by component up the parents and ignores their rotation, with signs dropped
// at the end: a scale of 2 under one of -3 gives 6.
Vec3 LossyScale(const Transform& t) {
    Vec3 s = t.localScale;
    for (GameObject* p = t.gameObject().parent(); p; p = p->parent()) s = s.Scaled(p->transform().localScale);
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Obb MakeObb(const Vec3& center, const Vec3& half, const Quat& rotation) {
    Obb b;
    b.center = center;
    b.half = half;
    b.axis[0] = rotation.Right();
    b.axis[1] = rotation.Up();
    b.axis[2] = rotation.Forward();
    return b;
}

Obb WorldBox(const BoxCollider& box) {
    Vec3 position, scale;
    Quat rotation;
    box.transform().GetWorldPose(position, rotation, scale);
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vec3& size = box.size;
    Vec3 half = Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}.Scaled(s) * 0.5f;
    // The offset uses the signed scale and the half size its absolute value: with scale.x -2,
    // center.x 1 and size.x 3, the offset is -2 and half.x is 3.
    return MakeObb(position + rotation.Rotate(box.center->Scaled(scale)), half, rotation);
}

namespace {
float Half(const Vec3& h, int i) { return i == 0 ? h.x : (i == 1 ? h.y : h.z); }

float Projection(const Obb& b, const Vec3& axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += Half(b.half, i) * std::fabs(Dot(b.axis[i], axis));
    return r;
}

bool SeparatedOn(const Obb& a, const Obb& b, const Vec3& axis, float slack) {
    if (axis.SqrLength() < 1e-10f) return false;  // parallel edges: covered by face axes
    Vec3 n = axis.Normalized();
    float dist = std::fabs(Dot(b.center - a.center, n));
    // Touching counts as apart, and slack forgives shallow overlap: with radii 1 and 1 and slack
    // 0.1, a distance of 1.95 is separated since it reaches 1.9.
    return dist >= Projection(a, n) + Projection(b, n) - slack;
}
}  // namespace

// Half size of a box's world-aligned bounds along one world axis.
float Reach(const Obb& b, int axis) {
    float r = 0;
    const float half[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        const Vec3& a = b.axis[i];
        r += std::fabs(axis == 0 ? a.x : axis == 1 ? a.y : a.z) * half[i];
    }
    return r;
}

// Accepts axes flipped in sign, but a box given a quarter turn goes to the full test, since two of
// its axes have changed places.
bool WorldAligned(const Obb& b) {
    constexpr float kOne = 1.0f - 1e-6f;
    return std::fabs(b.axis[0].x) >= kOne && std::fabs(b.axis[1].y) >= kOne && std::fabs(b.axis[2].z) >= kOne;
}

Vec3 Reach(const Obb& b) { return {Reach(b, 0), Reach(b, 1), Reach(b, 2)}; }

bool Overlaps(const Obb& a, const Obb& b, float slack) {
    // Cheap world-aligned bounds first: most pairs are far apart.
    const Vec3 d = b.center - a.center;
    const float gap[3] = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
    for (int k = 0; k < 3; ++k) {
        if (gap[k] > Reach(a, k) + Reach(b, k) + slack) return false;
    }
    // Two boxes square to the world: the bounds test is the whole answer.
    if (WorldAligned(a) && WorldAligned(b)) {
        for (int k = 0; k < 3; ++k) {
            if (gap[k] >= Reach(a, k) + Reach(b, k) - slack) return false;
        }
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (SeparatedOn(a, b, a.axis[i], slack) || SeparatedOn(a, b, b.axis[i], slack)) return false;
    }
    // Edge-to-edge directions: two boxes can be clear of each other on one of these while all six
    // face axes show an overlap.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (SeparatedOn(a, b, Cross(a.axis[i], b.axis[j]), slack)) return false;
        }
    }
    return true;
}

}  // namespace tw::physics
