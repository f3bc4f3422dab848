#pragma once
// The held weapon and the hands in front of the camera, per weapon kind,
// with recoil, reload and switch motion and the muzzle flash. Raised (a gun
// that is not a sniper rifle, scoped), it comes onto its own sights: their
// line on the view's axis, the mark on the screen centre.
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/player/WeaponSlot.h"

namespace tw {
class WeaponManager;
}

namespace tw::render {

class ViewModel {
public:
    // Called for each of the player's shots.
    void OnShot();
    // Adds the posed parts, in world space, for a camera at `camera`.
    // Nothing is added while a sniper scope is up or without a weapon.
    void Build(const WeaponManager& weapons, const Affine& camera, float dt, double now, std::vector<DrawItem>& out);
    // Where the barrel ends, in world space, as last built.
    const Vec3& muzzle() const { return muzzle_; }

private:
    int lastIndex_ = -1;
    float switchT_ = 1;
    float recoil_ = 0;
    float flash_ = 0;
    bool pendingShot_ = false;
    float adsBlend_ = 0;
    bool posed_ = false;  // a frame has been built
    Vec3 muzzle_;
};

}  // namespace tw::render
