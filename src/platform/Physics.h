#pragma once
// Physics as the game and kits see it: box colliders on layers, optional
// rigid bodies with gravity, ray casts and sphere overlaps, the camera ray.
// The engine steps bodies once per frame, before the components' Update.
#include <vector>

#include "platform/Camera.h"
#include "platform/Damage.h"
#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    float distance = 0.0f;
    Vec3 normal;
};

namespace Physics {

inline constexpr float kDefaultGravity = -9.81f;

// The nearest hit of every active collider on a layer of `layerMask`
// within maxDistance; false when nothing is hit. `direction` need not be
// unit length.
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
             RaycastHit& out);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   LayerMask layerMask);
// Colliders whose box touches the sphere.
std::vector<BoxCollider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask);
// True when no collider of `blockingMask` lies between the two points.
bool LineOfSight(const Vec3& from, const Vec3& to, LayerMask blockingMask);

// The ray through the centre of `camera`'s view.
Ray ScreenRay(const Camera& camera);

// Gravity along Y for the current engine (m/s^2, negative is down).
float Gravity();
void SetGravity(float g);

}  // namespace Physics
}  // namespace tw
