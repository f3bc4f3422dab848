/*
 * Ties a box collider to its PhysicsWorld and computes its shape in world space. Enabling files
 * the box, disabling or destroying takes it out, and a field change refiles it. Unfile sets world_
 * to null, so further removals and field changes do nothing until the box is filed again.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tw {

std::string_view LayerName(Layer layer) {
    static constexpr std::array<std::string_view, 5> names{"Default", "Level", "Player", "Enemy", "HitBox"};
    return names.at(static_cast<std::size_t>(layer));
}

BoxCollider::BoxCollider(const BoxCollider& other)
    : Behaviour<BoxCollider>(other),
      center(this, other.center),
      size(this, other.size),
      isTrigger(other.isTrigger),
      layer(this, other.layer) {}

BoxCollider::~BoxCollider() {
    if (world_) world_->Unfile(*this);
}

void BoxCollider::FieldChanged() {
    if (world_) world_->Refile(*this);
}

void BoxCollider::OnEnable() { physics::WorldOf(engine()).File(*this); }
void BoxCollider::OnDisable() {
    if (world_) world_->Unfile(*this);
}
void BoxCollider::OnDestroy() { OnDisable(); }

Vec3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center); }

Vec3 BoxCollider::WorldHalfExtents() const {
    Vec3 s = physics::LossyScale(transform());
    const Vec3& box = size;
    return Vec3{std::fabs(box.x), std::fabs(box.y), std::fabs(box.z)}.Scaled(s) * 0.5f;
}

Quat BoxCollider::WorldRotation() const { return transform().rotation(); }

// Clamps the offset from the centre along each box axis. With a half size of 1 and an offset of 3
// the result stops at 1; a point inside comes back unchanged apart from rounding.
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
