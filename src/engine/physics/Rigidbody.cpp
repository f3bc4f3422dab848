#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tw {
namespace physics {
namespace {

Obb BodyBox(const Rigidbody& body, const Vec3& offset) {
    const Transform& t = body.transform();
    if (auto* box = body.gameObject().GetComponent<BoxCollider>(); box && box->enabled()) {
        Obb b = WorldBox(*box);
        b.center += offset;
        return b;
    }
    return MakeObb(t.position() + offset, Vec3{0.5f, 0.5f, 0.5f}.Scaled(LossyScale(t)), t.rotation());
}

bool Blocks(const Ref<BoxCollider>& r, const Rigidbody& body) {
    BoxCollider* c = r.get();
    return c && !c->destroyed() && c->isActiveAndEnabled() && !c->isTrigger && c->layer == Layer::Level &&
           &c->gameObject() != &body.gameObject();
}

bool HitsLevel(const PhysicsWorld& world, const Rigidbody& body, const Vec3& offset,
               const std::vector<const BoxCollider*>& ignore) {
    Obb moved = BodyBox(body, offset);
    for (const auto& r : world.colliders) {
        if (!Blocks(r, body)) continue;
        if (std::find(ignore.begin(), ignore.end(), r.get()) != ignore.end()) continue;
        if (Overlaps(moved, WorldBox(*r))) return true;
    }
    return false;
}

// Moves along one axis as far as the level allows; true when blocked.
bool MoveAxis(PhysicsWorld& world, Rigidbody& body, const Vec3& step,
              const std::vector<const BoxCollider*>& ignore) {
    if (step.SqrLength() == 0) return false;
    if (!HitsLevel(world, body, step, ignore)) {
        body.transform().SetPosition(body.transform().position() + step);
        return false;
    }
    float lo = 0, hi = 1;
    for (int i = 0; i < 10; ++i) {
        float mid = (lo + hi) * 0.5f;
        (HitsLevel(world, body, step * mid, ignore) ? hi : lo) = mid;
    }
    body.transform().SetPosition(body.transform().position() + step * lo);
    return true;
}

void MoveBody(PhysicsWorld& world, Rigidbody& body, Vec3 delta) {
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionX)) delta.x = 0;
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionY)) delta.y = 0;
    if (HasFlag(body.constraints, RigidbodyConstraints::FreezePositionZ)) delta.z = 0;
    // Boxes the body already overlaps do not hold it, so it can leave them.
    std::vector<const BoxCollider*> ignore;
    Obb here = BodyBox(body, {});
    for (const auto& r : world.colliders) {
        if (Blocks(r, body) && Overlaps(here, WorldBox(*r))) ignore.push_back(r.get());
    }
    if (MoveAxis(world, body, {delta.x, 0, 0}, ignore)) body.velocity.x = 0;
    if (MoveAxis(world, body, {0, 0, delta.z}, ignore)) body.velocity.z = 0;
    bool blockedY = MoveAxis(world, body, {0, delta.y, 0}, ignore);
    if (blockedY) {
        if (delta.y < 0) body.grounded = true;
        body.velocity.y = 0;
    }
    if (!body.grounded) body.grounded = HitsLevel(world, body, {0, -0.01f, 0}, ignore);
}

}  // namespace

void StepBodies(PhysicsWorld& world, float dt) {
    if (!(dt > 0)) return;
    auto bodies = world.bodies;  // a body may be removed while stepping
    for (const auto& r : bodies) {
        Rigidbody* b = r.get();
        if (!b || b->destroyed() || !b->isActiveAndEnabled() || b->isKinematic) continue;
        if (b->useGravity) b->velocity.y += world.gravity * dt;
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

void Rigidbody::Move(const Vec3& delta) {
    if (auto* w = physics::CurrentWorld()) {
        bool wasGrounded = grounded;
        physics::MoveBody(*w, *this, delta);
        grounded = grounded || wasGrounded;
    }
}

}  // namespace tw
