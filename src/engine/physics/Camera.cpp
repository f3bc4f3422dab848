/*
 * Turns viewport points, 0 to 1 on both axes, into world rays.
 */
#include "platform/Camera.h"

#include <cmath>

namespace tw {

Ray Camera::ForwardRay() const { return ViewportPointToRay(0.5f, 0.5f); }

Ray Camera::ViewportPointToRay(float vx, float vy) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
    // At 90 degrees and aspect 2, vx = 1 gives sx = 2.
    float sx = (vx * 2.0f - 1.0f) * tanHalf * aspect;
    float sy = (vy * 2.0f - 1.0f) * tanHalf;
    Quat r = transform().rotation();
    Vec3 dir = (r.Forward() + r.Right() * sx + r.Up() * sy).Normalized();
    return {transform().position(), dir};
}

}  // namespace tw
