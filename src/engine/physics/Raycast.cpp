#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace tw {
namespace {

using physics::Obb;
using physics::PhysicsWorld;
using physics::StaticIndex;

bool InMask(const BoxCollider& c, LayerMask mask) { return (mask & MaskOf(c.layer)) != 0; }

bool Usable(const BoxCollider& c, LayerMask mask) {
    return InMask(c, mask) && !c.destroyed() && c.isActiveAndEnabled();
}

// Slab test in the box's own frame. A ray that starts inside a box does
// not hit it, so a shooter's own body never stops the shot.
bool RayObb(const Obb& b, const BoxCollider& box, const Vec3& origin, const Vec3& dir, float maxDistance,
            RaycastHit& out) {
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

bool RayBox(const BoxCollider& box, const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& out) {
    return RayObb(physics::WorldBox(box), box, origin, dir, maxDistance, out);
}

struct OrderedHit {
    RaycastHit hit;
    std::uint64_t order = 0;  // the collider's enable order
};

// Nearer first; at the same distance the earlier enabled collider, as one
// list of every collider in enable order would give.
bool Before(const OrderedHit& a, const OrderedHit& b) {
    return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.order < b.order);
}

// Every hit of a box on a layer of `mask` along the ray: the moving boxes of
// those layers, and the static index when the mask holds the Level layer.
// `reach` starts at maxDistance; `offer` may shorten it (the nearest hit so
// far) so the index skips what lies beyond.
template <class Offer>
void CastThrough(PhysicsWorld& world, const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask,
                 Offer&& offer) {
    // First: bringing the index up to date may move boxes to the lists.
    const StaticIndex& statics = world.Statics();
    float reach = maxDistance;
    world.ForEachMoving(mask, [&](BoxCollider& c) {
        RaycastHit hit;
        if (Usable(c, mask) && RayBox(c, origin, dir, maxDistance, hit)) offer({hit, PhysicsWorld::OrderOf(c)}, reach);
    });
    if ((mask & MaskOf(Layer::Level)) == 0) return;
    statics.Ray(origin, dir, reach, [&](const StaticIndex::Item& i, float& r) {
        RaycastHit hit;
        if (Usable(*i.box, mask) && RayObb(i.obb, *i.box, origin, dir, maxDistance, hit)) offer({hit, i.order}, r);
    });
}

}  // namespace

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    auto* world = physics::CurrentWorld();
    Vec3 dir = direction.Normalized();
    if (!world || dir.SqrLength() == 0 || !(maxDistance > 0)) return hits;
    std::vector<OrderedHit> found;
    CastThrough(*world, origin, dir, maxDistance, layerMask,
                [&](const OrderedHit& h, float&) { found.push_back(h); });
    std::sort(found.begin(), found.end(), Before);
    hits.reserve(found.size());
    for (const auto& h : found) hits.push_back(h.hit);
    return hits;
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
             RaycastHit& out) {
    auto* world = physics::CurrentWorld();
    Vec3 dir = direction.Normalized();
    if (!world || dir.SqrLength() == 0 || !(maxDistance > 0)) return false;
    bool found = false;
    OrderedHit best;
    CastThrough(*world, origin, dir, maxDistance, layerMask, [&](const OrderedHit& h, float& reach) {
        if (found && !Before(h, best)) return;
        best = h;
        found = true;
        reach = h.hit.distance;
    });
    if (found) out = best.hit;
    return found;
}

std::vector<BoxCollider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask) {
    std::vector<BoxCollider*> out;
    auto* world = physics::CurrentWorld();
    if (!world) return out;
    const StaticIndex& statics = world->Statics();
    std::vector<std::pair<std::uint64_t, BoxCollider*>> found;
    auto touch = [&](BoxCollider& c, std::uint64_t order) {
        if (!Usable(c, layerMask)) return;
        if ((c.ClosestPoint(center) - center).SqrLength() <= radius * radius) found.emplace_back(order, &c);
    };
    world->ForEachMoving(layerMask, [&](BoxCollider& c) { touch(c, PhysicsWorld::OrderOf(c)); });
    if ((layerMask & MaskOf(Layer::Level)) != 0) {
        const float r = std::fabs(radius);
        const physics::Aabb around{center - Vec3{r, r, r}, center + Vec3{r, r, r}};
        statics.Cull([&](const physics::Aabb& b) { return b.Overlaps(around); },
                     [&](const StaticIndex::Item& i) {
                         if (i.bounds.Overlaps(around)) touch(*i.box, i.order);
                     });
    }
    // In enable order, as callers have always seen them.
    std::sort(found.begin(), found.end());
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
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
