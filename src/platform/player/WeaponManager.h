#pragma once
// The player kit's weapon list ("FPS Weapons"): slots in kit order, the
// selected weapon, firing by ray cast from the camera, reloads, the
// grenade and auto-fire.
#include <optional>
#include <string>
#include <vector>

#include "platform/LevelHooks.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/player/WeaponSlot.h"

namespace tw {

class FpsPlayer;
class PlayerLook;

struct ShotResult {
    bool fired = false;
    bool hit = false;
    GameObject* object = nullptr;  // what the ray struck, if anything
    std::string hitBoxName;
    float damage = 0.0f;           // as delivered (head multiplier applied)
    Vec3 point;
};

class WeaponManager final : public Behaviour<WeaponManager>, public level::PlayerWeapons {
public:
    static void Bind(Operations<WeaponManager>& ops);

    // Selected when the character starts (set by the level before that).
    int firstWeaponIndex = 0;
    float headShotMultiplier = 4.0f;  // a head shot drops a rifleman
    // Cone half-angles (degrees): at rest, when scoped, and the bloom each
    // shot adds (decaying per second).
    float hipSpread = 0.1f;
    float scopedSpread = 0.01f;
    float bloomPerShot = 0.4f;
    float bloomDecay = 2.0f;
    float maxBloom = 3.0f;

    void Start() override;
    void Update() override;

    // --- the list ---
    void SetSlots(const std::vector<WeaponStats>& allStats);
    int weaponCount() const { return static_cast<int>(weapons_.size()); }
    // std::out_of_range outside the list.
    WeaponSlot& weapon(int index) { return weapons_.at(static_cast<std::size_t>(index)); }
    const WeaponSlot& weapon(int index) const { return weapons_.at(static_cast<std::size_t>(index)); }
    int currentWeaponIndex() const { return current_; }
    WeaponSlot& currentWeapon() { return weapon(current_); }
    const WeaponSlot& currentWeapon() const { return weapon(current_); }

    // --- actions ---
    // Selects an owned slot; false (and nothing changes) otherwise.
    bool SelectWeapon(int index);
    // Selects the next owned gun after the held one, in kit order, wrapping
    // round (the grenade is thrown, never held this way); false when there
    // is no other.
    bool NextWeapon();
    // One trigger pull with the held weapon (throws when it is the grenade).
    ShotResult Fire();
    // Holds the trigger for `seconds` of game time; the weapon fires as its
    // rate allows.
    void HoldFire(float seconds);
    void StopFire() { holdLeft_ = 0; }
    // Starts a reload of the held weapon; false when full or out of reserve.
    bool Reload();
    bool reloading() const { return reloadEnd_.has_value(); }
    // Throws one grenade from slot 10 whatever is held; false without one.
    bool ThrowGrenade();
    // Raises the held gun to the eye (or lowers it): a sniper rifle looks
    // through its scope, any other gun down its own sights.
    void SetScoped(bool on);
    bool scoped() const { return scoped_; }
    // Looking through a sniper's scope, not down a gun's own sights.
    bool throughScope() const { return scoped_ && currentWeapon().stats.isSniper(); }
    // The magnification while raised (1 otherwise): opens at the weapon's
    // scopeZoom; on a sniper rifle wheel steps of 1x move it between
    // kMinScopeZoom and that maximum.
    static constexpr float kMinScopeZoom = 2.0f;
    float scopeZoom() const { return scopeZoom_; }
    void StepScopeZoom(int steps);
    // 0 at the start of a reload, 1 at its end; 0 when not reloading.
    float reloadProgress() const;
    float currentSpread() const;

    // --- level grants ---
    void AddAmmoToCurrentWeapon(int amount) override;
    void AddAmmoToWeapon(int orderIndex, int amount) override;

    // Layers a shot can strike; Level geometry blocks it.
    static LayerMask ShotMask();

private:
    ShotResult Shoot(WeaponSlot& w);
    void Deliver(const RaycastHit& hit, const WeaponSlot& w, const Vec3& origin, ShotResult& out);
    bool CrosshairOnEnemy(const WeaponSlot& w) const;
    PlayerLook* look() const;
    FpsPlayer* player() const;

    std::vector<WeaponSlot> weapons_;
    int current_ = 0;
    double nextFire_ = 0;
    double nextThrow_ = 0;
    std::optional<double> reloadEnd_;
    float holdLeft_ = 0;
    float bloom_ = 0;
    bool scoped_ = false;
    float scopeZoom_ = 1.0f;
};

}  // namespace tw
