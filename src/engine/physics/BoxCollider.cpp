#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tw {

std::string_view LayerName(Layer layer) {
    static constexpr std::array<std::string_view, 5> names{"Default", "Level", "Player", "Enemy", "HitBox"};
    return names.at(static_cast<std::size_t>(layer));
}

void BoxCollider::OnEnable() { physics::PhysicsWorld::Add(physics::WorldOf(engine()).colliders, *this); }
void BoxCollider::OnDisable() {
    if (auto* w = physics::CurrentWorld()) physics::PhysicsWorld::Remove(w->colliders, *this);
}
void BoxCollider::OnDestroy() { OnDisable(); }

Vec3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center); }

Vec3 BoxCollider::WorldHalfExtents() const {
    Vec3 s = physics::LossyScale(transform());
    return Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}.Scaled(s) * 0.5f;
}

Quat BoxCollider::WorldRotation() const { return transform().rotation(); }

Vec3 BoxCollider::ClosestPoint(const Vec3& p) const {
    physics::Obb b = physics::WorldBox(*this);
    Vec3 d = p - b.center;
    Vec3 out = b.center;
    const float half[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        float t = std::clamp(Dot(d, b.axis[i]), -half[i], half[i]);
        out += b.axis[i] * t;
    }
    return out;
}

}  // namespace tw
