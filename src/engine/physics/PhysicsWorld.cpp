#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace tw::physics {

PhysicsWorld* CurrentWorld() {
    Engine* e = Engine::Current();
    return e ? &e->Slot<PhysicsWorld>() : nullptr;
}

PhysicsWorld& WorldOf(Engine& engine) { return engine.Slot<PhysicsWorld>(); }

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

Obb WorldBox(const BoxCollider& box) { return MakeObb(box.WorldCenter(), box.WorldHalfExtents(), box.WorldRotation()); }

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
    return dist >= Projection(a, n) + Projection(b, n) - slack;
}
}  // namespace

bool Overlaps(const Obb& a, const Obb& b, float slack) {
    for (int i = 0; i < 3; ++i) {
        if (SeparatedOn(a, b, a.axis[i], slack) || SeparatedOn(a, b, b.axis[i], slack)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (SeparatedOn(a, b, Cross(a.axis[i], b.axis[j]), slack)) return false;
        }
    }
    return true;
}

}  // namespace tw::physics
