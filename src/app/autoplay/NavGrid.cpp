/*
 * Turns a level's box colliders into a flat grid of open and blocked cells, and finds walking
 * routes across it. Build takes the widest box as the floor, lays the cells over it and closes
 * those too near an obstacle; Path snaps both ends to open cells and runs A* between them. Cells
 * are stored row by row, index z * width_ + x. A grid built without a floor has no cells and
 * yields empty paths.
 */
#include "app/autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace tw::autoplay {

namespace {

constexpr float kStepHeight = 0.4f;  // what the body walks over
constexpr float kBodyCentre = 0.9f;  // above the feet

struct Box {
    const BoxCollider* collider;
    Vec3 centre;
    float reach;  // radius of the box's footprint
};

}  // namespace

NavGrid NavGrid::Build(const GameObject& level, float cellSize, float bodyRadius) {
    NavGrid g;
    g.cell_ = cellSize;
    const GameObject* geometry = level.FindChild("Geometry");
    if (!geometry) return g;
    std::vector<BoxCollider*> all;
    geometry->GetComponentsInChildren<BoxCollider>(all);
    // The ground is the widest box; everything standing on it is an obstacle
    // once it rises above a step.
    const BoxCollider* ground = nullptr;
    float widest = -1;
    for (BoxCollider* b : all) {
        Vec3 h = b->WorldHalfExtents();
        if (h.x * h.z > widest) widest = h.x * h.z, ground = b;
    }
    if (!ground) return g;
    Vec3 gc = ground->WorldCenter(), gh = ground->WorldHalfExtents();
    g.groundY_ = gc.y + gh.y;
    g.minX_ = gc.x - gh.x;
    g.minZ_ = gc.z - gh.z;
    // The cast drops a partial cell at the far edge: 20.6 m of ground with 1 m cells gives 20.
    g.width_ = std::max(1, static_cast<int>(2 * gh.x / cellSize));
    g.height_ = std::max(1, static_cast<int>(2 * gh.z / cellSize));
    std::vector<Box> obstacles;
    for (BoxCollider* b : all) {
        if (b == ground) continue;
        Vec3 c = b->WorldCenter(), h = b->WorldHalfExtents();
        const Quat r = b->WorldRotation();
        // Half the height of the turned box: each local axis adds its vertical share times its
        // half extent. A plank with half extents (3, 0.5, 1) stood on end gives 3.
        float up = std::fabs(r.Rotate({1, 0, 0}).y) * h.x + std::fabs(r.Rotate({0, 1, 0}).y) * h.y +
                   std::fabs(r.Rotate({0, 0, 1}).y) * h.z;
        float top = c.y + up, bottom = c.y - up;
        // Skips what the body steps over and what hangs more than 2 m above the ground: a 0.3 m
        // kerb or a beam at 2.5 m blocks nothing.
        if (top < g.groundY_ + kStepHeight || bottom > g.groundY_ + 2.0f) continue;
        obstacles.push_back({b, c, std::hypot(h.x, h.y, h.z)});
    }
    g.open_.assign(static_cast<std::size_t>(g.width_) * static_cast<std::size_t>(g.height_), 1);
    for (int z = 0; z < g.height_; ++z) {
        for (int x = 0; x < g.width_; ++x) {
            Vec3 p = g.Centre(x, z);
            p.y = g.groundY_ + kBodyCentre;
            for (const Box& o : obstacles) {
                float dx = o.centre.x - p.x, dz = o.centre.z - p.z;
                // A cheap circle test comes first. Its margin of a whole cell is wider than the
                // quarter cell used below, so no box that could block is skipped.
                float r = o.reach + bodyRadius + cellSize;
                if (dx * dx + dz * dz > r * r) continue;
                Vec3 q = o.collider->ClosestPoint(p);
                Vec3 d = q - p;
                d.y = 0;
                // With the default sizes, a box closer than 0.7 m on the flat, at a height between
                // feet and head, closes the cell.
                if (d.Length() < bodyRadius + cellSize * 0.25f && std::fabs(q.y - p.y) < kBodyCentre) {
                    g.open_[static_cast<std::size_t>(z * g.width_ + x)] = 0;
                    break;
                }
            }
        }
    }
    return g;
}

bool NavGrid::Open(int x, int z) const {
    // Outside counts as closed, which lets the searches below probe neighbours without bounds
    // checks of their own.
    if (x < 0 || z < 0 || x >= width_ || z >= height_) return false;
    return open_[static_cast<std::size_t>(z * width_ + x)] != 0;
}

std::optional<std::pair<int, int>> NavGrid::CellOf(const Vec3& p) const {
    // floor, not a bare cast: a cast would pull -0.4 up into cell 0.
    int x = static_cast<int>(std::floor((p.x - minX_) / cell_));
    int z = static_cast<int>(std::floor((p.z - minZ_) / cell_));
    if (x < 0 || z < 0 || x >= width_ || z >= height_) return std::nullopt;
    return std::pair{x, z};
}

Vec3 NavGrid::Centre(int x, int z) const {
    return {minX_ + (static_cast<float>(x) + 0.5f) * cell_, groundY_, minZ_ + (static_cast<float>(z) + 0.5f) * cell_};
}

std::optional<std::pair<int, int>> NavGrid::NearestOpen(int x, int z) const {
    for (int r = 0; r < std::max(width_, height_); ++r) {
        for (int dz = -r; dz <= r; ++dz) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                if (Open(x + dx, z + dz)) return std::pair{x + dx, z + dz};
            }
        }
    }
    return std::nullopt;
}

std::vector<Vec3> NavGrid::Path(const Vec3& from, const Vec3& to) const {
    std::vector<Vec3> out;
    if (empty()) return out;
    auto clampCell = [&](const Vec3& p) {
        int x = std::clamp(static_cast<int>(std::floor((p.x - minX_) / cell_)), 0, width_ - 1);
        int z = std::clamp(static_cast<int>(std::floor((p.z - minZ_) / cell_)), 0, height_ - 1);
        return NearestOpen(x, z);
    };
    auto start = clampCell(from), goal = clampCell(to);
    if (!start || !goal) return out;
    const int n = width_ * height_;
    auto id = [&](int x, int z) { return z * width_ + x; };
    std::vector<float> cost(static_cast<std::size_t>(n), std::numeric_limits<float>::infinity());
    std::vector<int> came(static_cast<std::size_t>(n), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // Octile distance, the cost of a route with nothing in the way: 5 across and 2 down is 5.83.
    // It does not exceed the true remaining cost, so the goal's route is the cheapest when it is
    // first popped.
    auto h = [&](int x, int z) {
        float dx = static_cast<float>(std::abs(x - goal->first)), dz = static_cast<float>(std::abs(z - goal->second));
        return std::max(dx, dz) + 0.4142f * std::min(dx, dz);
    };
    const int s = id(start->first, start->second), t = id(goal->first, goal->second);
    cost[static_cast<std::size_t>(s)] = 0;
    open.push({h(start->first, start->second), s});
    while (!open.empty()) {
        auto [f, cur] = open.top();
        open.pop();
        if (cur == t) break;
        int cx = cur % width_, cz = cur / width_;
        float base = cost[static_cast<std::size_t>(cur)];
        // A cell is pushed again each time its cost drops; older entries carry a higher f and are
        // passed over here. The slack absorbs float rounding.
        if (f - h(cx, cz) > base + 1e-3f) continue;  // stale entry
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !Open(cx + dx, cz + dz)) continue;
                // No cutting corners past a wall.
                if (dx != 0 && dz != 0 && (!Open(cx + dx, cz) || !Open(cx, cz + dz))) continue;
                int next = id(cx + dx, cz + dz);
                float c = base + ((dx != 0 && dz != 0) ? 1.4142f : 1.0f);
                if (c < cost[static_cast<std::size_t>(next)]) {
                    cost[static_cast<std::size_t>(next)] = c;
                    came[static_cast<std::size_t>(next)] = cur;
                    open.push({c + h(cx + dx, cz + dz), next});
                }
            }
        }
    }
    // came is -1 for a cell never reached, and also for the start, hence the t != s test.
    if (t != s && came[static_cast<std::size_t>(t)] < 0) return out;
    // Walks back from the goal and stops before the start, so a goal in the start's own cell gives
    // an empty path.
    for (int c = t; c != s; c = came[static_cast<std::size_t>(c)]) out.push_back(Centre(c % width_, c / width_));
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace tw::autoplay
