/*
 * Moves its object along an eased, arched path by turning elapsed time into a fraction, the
 * fraction into a position, and the position into a rotation towards the focus.
 */
#include "game/flow/CameraFlyover.h"

#include <algorithm>

#include "platform/Engine.h"

void CameraFlyover::Play(const tw::Vec3& start, const tw::Vec3& end, const tw::Vec3& target) {
    from = start;
    to = end;
    focus = target;
    elapsed_ = 0;
    Place(0);
}

tw::Vec3 CameraFlyover::PositionAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);  // smoothstep: no jolt at either end
    tw::Vec3 p = from + (to - from) * s;
    // The factor 4s(1-s) is 0 at both ends and 1 halfway: with arcHeight 6 the rise is 4.5 at s =
    // 0.25 and 6 at s = 0.5.
    p.y += arcHeight * 4.0f * s * (1.0f - s);
    return p;
}

void CameraFlyover::Place(float t) {
    const tw::Vec3 p = PositionAt(t);
    transform().SetPosition(p);
    const tw::Vec3 look = focus - p;
    // A zero vector gives no direction to face, so the previous rotation stays when the camera
    // sits on the focus.
    if (look.x != 0 || look.y != 0 || look.z != 0) transform().SetRotation(tw::Quat::LookRotation(look));
}

void CameraFlyover::Update() {
    if (elapsed_ >= duration) return;
    elapsed_ = std::min(duration, elapsed_ + engine().deltaTime());
    Place(progress());
}
