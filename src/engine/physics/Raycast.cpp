#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace tw {
namespace {

bool InMask(const BoxCollider& c, LayerMask mask) { return (mask & MaskOf(c.layer)) != 0; }

bool Usable(const Ref<BoxCollider>& r, LayerMask mask) {
    BoxCollider* c = r.get();
    return c && InMask(*c, mask) && !c->destroyed() && c->isActiveAndEnabled();
}

// Slab test in the box's own frame. A ray that starts inside a box does
// not hit it, so a shooter's own body never stops the shot.
bool RayBox(const BoxCollider& box, const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& out) {
    physics::Obb b = physics::WorldBox(box);
    Vec3 d = origin - b.center;
    const float half[3] = {b.half.x, b.half.y, b.half.z};
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = Dot(d, b.axis[i]);
        float v = Dot(dir, b.axis[i]);
        if (std::fabs(o) > half[i]) inside = false;
        if (std::fabs(v) < 1e-9f) {
            if (std::fabs(o) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o) / v;
        float t2 = (half[i] - o) / v;
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (inside || enterAxis < 0 || tmin < 0 || tmin > maxDistance) return false;
    out.collider = const_cast<BoxCollider*>(&box);
    out.object = &box.gameObject();
    out.distance = tmin;
    out.point = origin + dir * tmin;
    out.normal = b.axis[enterAxis] * enterSign;
    return true;
}

}  // namespace

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    auto* world = physics::CurrentWorld();
    Vec3 dir = direction.Normalized();
    if (!world || dir.SqrLength() == 0 || !(maxDistance > 0)) return hits;
    for (const auto& r : world->colliders) {
        if (!Usable(r, layerMask)) continue;
        RaycastHit hit;
        if (RayBox(*r, origin, dir, maxDistance, hit)) hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
             RaycastHit& out) {
    auto* world = physics::CurrentWorld();
    Vec3 dir = direction.Normalized();
    if (!world || dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
    bool found = false;
    for (const auto& r : world->colliders) {
        if (!Usable(r, layerMask)) continue;
        RaycastHit hit;
        // Ties keep the earlier collider, as the sorted list would.
        if (RayBox(*r, origin, dir, maxDistance, hit) && (!found || hit.distance < out.distance)) {
            out = hit;
            found = true;
        }
    }
    return found;
}

std::vector<BoxCollider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask) {
    std::vector<BoxCollider*> out;
    auto* world = physics::CurrentWorld();
    if (!world) return out;
    for (const auto& r : world->colliders) {
        if (!Usable(r, layerMask)) continue;
        if ((r->ClosestPoint(center) - center).SqrLength() <= radius * radius) out.push_back(r.get());
    }
    return out;
}

bool LineOfSight(const Vec3& from, const Vec3& to, LayerMask blockingMask) {
    Vec3 d = to - from;
    float len = d.Length();
    if (len < 1e-6f) return true;
    RaycastHit hit;
    return !Raycast(from, d, len, blockingMask, hit);
}

Ray ScreenRay(const Camera& camera) { return camera.ForwardRay(); }

float Gravity() {
    auto* w = physics::CurrentWorld();
    return w ? w->gravity : kDefaultGravity;
}

void SetGravity(float g) {
    if (auto* w = physics::CurrentWorld()) w->gravity = g;
}

}  // namespace Physics
}  // namespace tw
