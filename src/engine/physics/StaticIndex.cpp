/*
 * Keeps the static boxes in one flat array and builds a bounding tree over it, each node covering
 * a contiguous run of items. Insert and Erase change only the array and mark the tree stale, so
 * Refresh must run before the next walk. Refresh also compares move counts to find boxes that have
 * moved, takes them out and hands them back to the caller.
 */
#include "engine/physics/StaticIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace tw::physics {
namespace {

float Axis(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Aabb Union(const Aabb& a, const Aabb& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// The box's world-aligned bounds, padded so rounding in the node tests can
// never cull a box the exact test would hit.
Aabb PaddedBounds(const Obb& b) {
    const Vec3 r = Reach(b);
    // The pad grows with the coordinates because float rounding does: a centre at (100, 0, 0) with
    // a reach of 1 on each axis gets about 0.002.
    const float pad = 1e-3f + 1e-5f * (std::fabs(b.center.x) + std::fabs(b.center.y) + std::fabs(b.center.z) +
                                       r.x + r.y + r.z);
    const Vec3 p = r + Vec3{pad, pad, pad};
    return {b.center - p, b.center + p};
}

}  // namespace

// The watcher count raised here is lowered again in Erase, so the two must stay paired. The caller
// must not insert a box twice.
void StaticIndex::Insert(BoxCollider& box, std::uint64_t order) {
    Item item;
    item.box = &box;
    item.order = order;
    items_.push_back(item);
    ++box.transform().watchers_;
    stale_ = true;
}

// The last item fills the gap, so array positions mean nothing lasting; the enable order travels
// inside the item. An unknown box returns early, leaving its watcher count alone.
void StaticIndex::Erase(const BoxCollider& box) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.box == &box; });
    if (it == items_.end()) return;
    --box.transform().watchers_;
    *it = items_.back();
    items_.pop_back();
    stale_ = true;
}

void StaticIndex::Refresh(std::uint64_t watchedMoves, std::vector<BoxCollider*>& moved) {
    if (watchedMoves != builtAt_) {
        for (const Item& i : items_) {
            // An item not yet built has no recorded move count to compare, so it is left for
            // Build.
            if (i.built && i.box->transform().moves_ != i.moves) moved.push_back(i.box);
        }
        // Erasing waits until the scan is over because it reorders items_. It also marks the tree
        // stale, which triggers the rebuild below.
        for (BoxCollider* b : moved) Erase(*b);
        builtAt_ = watchedMoves;
    }
    if (stale_) Build();
}

void StaticIndex::Build() {
    stale_ = false;
    nodes_.clear();
    if (items_.empty()) return;
    for (Item& i : items_) {
        i.obb = WorldBox(*i.box);  // leaves the transform's pose kept, so its next move is heard
        i.bounds = PaddedBounds(i.obb);
        i.moves = i.box->transform().moves_;
        i.built = true;
    }
    // Each leaf holds at least one item, so n items need at most 2n - 1 nodes.
    nodes_.reserve(2 * items_.size());
    BuildNode(0, static_cast<std::uint32_t>(items_.size()));
}

// Needs a count of at least 1. Nodes are stored parent first, then the whole left subtree, then
// the right: ten items give root 0, left child 1 with leaves 2 and 3, and right child 4 with
// leaves 5 and 6. The node is reached by index because the recursion appends to nodes_.
std::uint32_t StaticIndex::BuildNode(std::uint32_t first, std::uint32_t count) {
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    Aabb bounds = items_[first].bounds;
    Aabb centres{items_[first].obb.center, items_[first].obb.center};
    for (std::uint32_t i = first + 1; i < first + count; ++i) {
        bounds = Union(bounds, items_[i].bounds);
        centres = Union(centres, {items_[i].obb.center, items_[i].obb.center});
    }
    nodes_[at].bounds = bounds;
    constexpr std::uint32_t kLeafItems = 4;
    if (count <= kLeafItems) {
        nodes_[at].first = first;
        nodes_[at].count = count;
        return at;
    }
    // Split at the median centre along the widest spread of centres.
    const Vec3 spread = centres.max - centres.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Halving by count keeps the tree balanced even when all centres coincide, so the fixed stacks
    // of the walks suffice.
    const std::uint32_t half = count / 2;
    auto begin = items_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [axis](const Item& a, const Item& b) {
        return Axis(a.obb.center, axis) < Axis(b.obb.center, axis);
    });
    BuildNode(first, half);
    const std::uint32_t right = BuildNode(first + half, count - half);
    nodes_[at].first = right;
    nodes_[at].count = 0;
    return at;
}

bool StaticIndex::RayHitsBounds(const Aabb& b, const Vec3& origin, const Vec3& dir, float reach, float& tNear) {
    // Starting at 0 makes a ray from inside the bounds enter at once. For bounds from 4 to 6
    // straight ahead, a reach of 5 hits with tNear 4, while a reach of 3 misses.
    float lo = 0, hi = reach;
    for (int i = 0; i < 3; ++i) {
        const float o = Axis(origin, i), d = Axis(dir, i);
        const float mn = Axis(b.min, i), mx = Axis(b.max, i);
        if (std::fabs(d) < 1e-12f) {
            if (o < mn || o > mx) return false;
            continue;
        }
        float t1 = (mn - o) / d, t2 = (mx - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    tNear = lo;
    return true;
}

}  // namespace tw::physics
