/*
 * Moves rigid bodies through the Level boxes, once a frame from a hook and on demand through Move.
 * Both routes end in MoveBody, which gathers the boxes near the path once and then slides the body
 * along x, z and y in turn, stopping each axis at contact. The list of bodies and the gravity live
 * in the PhysicsWorld, where enabling a body files it and disabling takes it out. StepBodies
 * clears the grounded flag before each move, and MoveBody can only set it.
 */
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tw {
namespace physics {
namespace {

// Without an enabled collider the body counts as a unit cube under its transform's scale, so a
// scale of 2 gives a half size of 1.
Obb BodyBox(const Rigidbody& body, const Vec3& offset) {
    const Transform& t = body.transform();
    if (auto* box = body.gameObject().GetComponent<BoxCollider>(); box && box->enabled()) {
        Obb b = WorldBox(*box);
        b.center += offset;
        return b;
    }
    return MakeObb(t.position() + offset, Vec3{0.5f, 0.5f, 0.5f}.Scaled(LossyScale(t)), t.rotation());
}

// The body's own collider must not count, or a body on the Level layer would be tested against
// itself.
bool Blocks(const BoxCollider& c, const Rigidbody& body) {
    return !c.destroyed() && c.isActiveAndEnabled() && !c.isTrigger && c.layer == Layer::Level &&
           &c.gameObject() != &body.gameObject();
}

// The level boxes that can stop a body this step, their world boxes taken
// once: one move tests them many times over.
std::vector<Obb> SolidsAround(PhysicsWorld& world, const Rigidbody& body, const Obb& here, const Vec3& delta) {
    std::vector<Obb> solids;
    // Only boxes within the bounds the move sweeps can stop it.
    const Vec3 sweep = Reach(here) + Vec3{std::fabs(delta.x), std::fabs(delta.y), std::fabs(delta.z)} +
                       Vec3{0.05f, 0.05f, 0.05f};
    // A body of reach 0.5 moving 0.2 along x sweeps 0.75 on that axis, so a box of reach 0.5 is
    // dropped once the centres are more than 1.25 apart.
    auto consider = [&](const BoxCollider& c, const Obb& box) {
        if (!Blocks(c, body)) return;
        const Vec3 gap = box.center - here.center;
        const Vec3 reach = Reach(box) + sweep;
        if (std::fabs(gap.x) > reach.x || std::fabs(gap.y) > reach.y || std::fabs(gap.z) > reach.z) return;
        // Boxes the body already overlaps do not hold it, so it can leave them.
        if (!Overlaps(here, box)) solids.push_back(box);
    };
    // Fetched before the moving lists are walked, since the refresh can hand boxes over to them.
    const StaticIndex& statics = world.Statics();
    world.ForEachMoving(MaskOf(Layer::Level), [&](BoxCollider& c) { consider(c, WorldBox(c)); });
    const Aabb swept{here.center - sweep, here.center + sweep};
    statics.Cull([&](const Aabb& b) { return b.Overlaps(swept); },
                 [&](const StaticIndex::Item& i) {
                     // Cull passes a leaf's items whole, so each one's own bounds are tested here.
                     if (i.bounds.Overlaps(swept)) consider(*i.box, i.obb);
                 });
    return solids;
}

bool HitsLevel(const std::vector<Obb>& solids, const Obb& body, const Vec3& offset) {
    Obb moved = body;
    moved.center += offset;
    for (const Obb& s : solids) {
        if (Overlaps(moved, s)) return true;
    }
    return false;
}

// Moves along one axis as far as the level allows; true when blocked.
bool MoveAxis(const std::vector<Obb>& solids, Rigidbody& body, Obb& box, const Vec3& step) {
    if (step.SqrLength() == 0) return false;
    float reach = 1;
    bool blocked = HitsLevel(solids, box, step);
    if (blocked) {
        // Halves the step ten times, keeping lo clear and hi blocked. With contact at 0.3 of the
        // step, 0.5 hits, 0.25 is clear and 0.375 hits, closing in to within 1/1024 of the step.
        // Ending on lo leaves the body outside the box, as the next axis needs.
        float lo = 0, hi = 1;
        for (int i = 0; i < 10; ++i) {
            float mid = (lo + hi) * 0.5f;
            (HitsLevel(solids, box, step * mid) ? hi : lo) = mid;
        }
        reach = lo;
    }
    body.transform().SetPosition(body.transform().position() + step * reach);
    box.center += step * reach;
    return blocked;
}

// The box travels with the transform, so each axis starts where the one before it stopped. A
// blocked axis loses its velocity but the others keep theirs, which lets a body slide along a
// wall.
void MoveBody(PhysicsWorld& world, Rigidbody& body, Vec3 delta) {
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionX)) delta.x = 0;
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionY)) delta.y = 0;
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionZ)) delta.z = 0;
    Obb box = BodyBox(body, {});
    const std::vector<Obb> solids = SolidsAround(world, body, box, delta);
    if (MoveAxis(solids, body, box, {delta.x, 0, 0})) body.velocity.x = 0;
    if (MoveAxis(solids, body, box, {0, 0, delta.z})) body.velocity.z = 0;
    bool blockedY = MoveAxis(solids, body, box, {0, delta.y, 0});
    if (blockedY) {
        if (delta.y < 0) body.grounded = true;
        body.velocity.y = 0;
    }
    // Finds the floor under a body that did not move down this time. The probe exceeds the overlap
    // slack of 0.0001 and stays within the 0.05 margin used to gather the solids.
    if (!body.grounded) body.grounded = HitsLevel(solids, box, {0, -0.01f, 0});
}

}  // namespace

void StepBodies(PhysicsWorld& world, float dt) {
    if (!(dt > 0)) return;
    auto bodies = world.bodies;  // a body may be removed while stepping
    for (const auto& r : bodies) {
        Rigidbody* b = r.get();
        if (!b || b->destroyed() || !b->isActiveAndEnabled() || b->isKinematic) continue;
        // Velocity changes before position: from rest, a gravity of -10 and a dt of 0.1 give -1
        // and a move of -0.1 in this same step.
        if (b->useGravity) b->velocity.y += world.gravity * dt;
        // MoveBody drops frozen axes from the move; clearing them here as well keeps gravity from
        // building up speed on a frozen y.
        if (HasFlag(b->constraints, RigidbodyConstraints::FreezePositionX)) b->velocity.x = 0;
        if (HasFlag(b->constraints, RigidbodyConstraints::FreezePositionY)) b->velocity.y = 0;
        if (HasFlag(b->constraints, RigidbodyConstraints::FreezePositionZ)) b->velocity.z = 0;
        b->grounded = false;
        MoveBody(world, *b, b->velocity * dt);
    }
}

}  // namespace physics

void Rigidbody::OnEnable() {
    Engine& e = engine();
    auto& world = physics::WorldOf(e);
    physics::PhysicsWorld::Add(world.bodies, *this);
    // One hook steps all the world's bodies, so a second one would step them twice a frame.
    if (!world.hooked) {
        world.hooked = true;
        Engine* ep = &e;
        e.AddFrameHook(FramePhase::Input, [ep] {
            physics::StepBodies(physics::WorldOf(*ep), ep->deltaTime());
        });
    }
}

void Rigidbody::OnDisable() {
    if (auto* w = physics::CurrentWorld()) physics::PhysicsWorld::Remove(w->bodies, *this);
}
void Rigidbody::OnDestroy() { OnDisable(); }

// Frozen axes and Level boxes limit this move too, and a blocked axis loses its velocity.
void Rigidbody::Move(const Vec3& delta) {
    if (auto* w = physics::CurrentWorld()) {
        bool wasGrounded = grounded;
        physics::MoveBody(*w, *this, delta);
        grounded = grounded || wasGrounded;
    }
}

}  // namespace tw
