#pragma once
// A walking grid over one level, built from its geometry: a cell is open
// when the character's body fits there. Paths are 8-connected A*.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace tw {
class GameObject;
}

namespace tw::autoplay {

class NavGrid {
public:
    // The cells over the ground of `level` (the level object holding
    // "Geometry"); `bodyRadius` keeps paths off walls.
    static NavGrid Build(const GameObject& level, float cellSize = 1.0f, float bodyRadius = 0.45f);

    bool Open(int x, int z) const;
    bool empty() const { return width_ == 0 || height_ == 0; }
    // The cell holding a world point; nullopt outside the grid.
    std::optional<std::pair<int, int>> CellOf(const Vec3& p) const;
    Vec3 Centre(int x, int z) const;
    // World waypoints from `from` to the open cell nearest `to`, the first
    // waypoint being the step after `from`'s cell; empty when unreachable.
    std::vector<Vec3> Path(const Vec3& from, const Vec3& to) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::optional<std::pair<int, int>> NearestOpen(int x, int z) const;

    float cell_ = 1.0f;
    float minX_ = 0, minZ_ = 0, groundY_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> open_;
};

}  // namespace tw::autoplay
