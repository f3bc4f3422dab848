#pragma once
// A bounding-volume tree over the level's static boxes (Level-layer boxes
// that have not moved since they were filed), built once and rebuilt only
// when one is added, removed, reshaped or moved. Ray casts, sphere overlaps
// and the body step walk it instead of every box; a renderer culls with it
// too: Cull(frustum test on a node's bounds, draw) visits only the boxes in
// view.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Collider.h"

namespace tw::physics {

// World-aligned bounds.
struct Aabb {
    Vec3 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

// Oriented box in world space.
struct Obb {
    Vec3 center;
    Vec3 half;
    Vec3 axis[3];
};

class StaticIndex {
public:
    struct Item {
        BoxCollider* box = nullptr;
        std::uint64_t order = 0;  // the box's enable order
        Obb obb;                  // its world box when the tree was built
        Aabb bounds;              // obb's bounds, padded a little
        std::uint32_t moves = 0;  // its transform's move count at the build
        bool built = false;       // in the tree (not just inserted)
    };

    // The tree is rebuilt at the next Refresh after any of these.
    void Insert(BoxCollider& box, std::uint64_t order);
    void Erase(const BoxCollider& box);
    void MarkStale() { stale_ = true; }

    // Brings the tree up to date. `watchedMoves` is the engine's count of
    // moves of watched transforms; when it changed since the last build,
    // the boxes that moved are taken out and handed back in `moved` (the
    // caller files them as moving boxes) before the tree is rebuilt.
    void Refresh(std::uint64_t watchedMoves, std::vector<BoxCollider*>& moved);

    // Visits the items whose node bounds the ray crosses within `reach`
    // (from the origin, along unit `dir`), nearest nodes first. The visitor
    // may shorten `reach` to prune farther nodes.
    template <class Visit>
    void Ray(const Vec3& origin, const Vec3& dir, float& reach, Visit&& visit) const;
    // Visits the items in every node whose bounds pass `test(const Aabb&)`
    // (an overlap, a frustum test); items are passed whole, so the visitor
    // tests the item's own bounds when it needs to.
    template <class Test, class Visit>
    void Cull(Test&& test, Visit&& visit) const;

    std::size_t size() const { return items_.size(); }
    const std::vector<Item>& items() const { return items_; }

private:
    struct Node {
        Aabb bounds;
        std::uint32_t first = 0;  // leaf: first item; inner: the right child
        std::uint32_t count = 0;  // leaf: items (0 marks an inner node; its left child follows it)
    };
    void Build();
    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count);
    static bool RayHitsBounds(const Aabb& b, const Vec3& origin, const Vec3& dir, float reach, float& tNear);

    std::vector<Item> items_;
    std::vector<Node> nodes_;
    bool stale_ = true;
    std::uint64_t builtAt_ = 0;
};

template <class Visit>
void StaticIndex::Ray(const Vec3& origin, const Vec3& dir, float& reach, Visit&& visit) const {
    if (nodes_.empty()) return;
    struct Pending {
        std::uint32_t node;
        float tNear;
    };
    Pending stack[64];
    int top = 0;
    float t0 = 0;
    if (!RayHitsBounds(nodes_[0].bounds, origin, dir, reach, t0)) return;
    stack[top++] = {0, t0};
    while (top > 0) {
        const Pending at = stack[--top];
        if (at.tNear > reach) continue;
        const Node& n = nodes_[at.node];
        if (n.count > 0) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) visit(items_[i], reach);
            continue;
        }
        const std::uint32_t left = at.node + 1, right = n.first;
        float tl = 0, tr = 0;
        const bool hitL = RayHitsBounds(nodes_[left].bounds, origin, dir, reach, tl);
        const bool hitR = RayHitsBounds(nodes_[right].bounds, origin, dir, reach, tr);
        // The nearer child goes on top, so it is searched first.
        if (hitL && hitR) {
            if (tl <= tr) {
                stack[top++] = {right, tr};
                stack[top++] = {left, tl};
            } else {
                stack[top++] = {left, tl};
                stack[top++] = {right, tr};
            }
        } else if (hitL) {
            stack[top++] = {left, tl};
        } else if (hitR) {
            stack[top++] = {right, tr};
        }
    }
}

template <class Test, class Visit>
void StaticIndex::Cull(Test&& test, Visit&& visit) const {
    if (nodes_.empty()) return;
    std::uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const std::uint32_t at = stack[--top];
        const Node& n = nodes_[at];
        if (!test(n.bounds)) continue;
        if (n.count > 0) {
            for (std::uint32_t i = n.first; i < n.first + n.count; ++i) visit(items_[i]);
            continue;
        }
        stack[top++] = n.first;
        stack[top++] = at + 1;
    }
}

}  // namespace tw::physics
