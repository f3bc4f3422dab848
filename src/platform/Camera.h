#pragma once
// The view: a camera looks along its object's forward (+Z).
#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera final : public Behaviour<Camera> {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    float aspect = 16.0f / 9.0f;

    // The ray through the screen centre (the crosshair).
    Ray ForwardRay() const;
    // The ray through a viewport point (0..1 both ways, 0.5/0.5 the centre).
    Ray ViewportPointToRay(float vx, float vy) const;
};

}  // namespace tw
