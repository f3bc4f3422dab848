/*
 * Runs the player's weapons: choosing, aiming, firing, reloading and throwing. Shots go through
 * Fire, called as an operation or by Update while a hold lasts or auto-fire sees an enemy; it
 * checks state and timing, spends a round and hands over to Shoot. Shoot casts the ray and
 * publishes the effects, and Deliver finds who owns the struck object and applies the damage. A
 * reload is only a due time in reloadEnd_ until Update moves the rounds. SetSlots has to fill
 * weapons_ before Start picks the weapon to hold.
 */
#include "platform/player/WeaponManager.h"

#include <algorithm>
#include <cmath>

#include "kits/player/PlayerParts.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerKit.h"
#include "platform/SoundEffects.h"
#include "platform/Visual.h"

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr double kDryFireRepeat = 0.35;  // seconds between clicks of an empty gun

// Rifle and Grenade share the fallback after the switch; Fire sends grenades to ThrowGrenade
// before it asks for a clip.
std::string_view ShotClip(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Pistol: return SoundEffects::ShotPistol;
        case WeaponKind::Sniper: return SoundEffects::ShotSniper;
        case WeaponKind::Shotgun: return SoundEffects::ShotShotgun;
        case WeaponKind::Smg: return SoundEffects::ShotSmg;
        case WeaponKind::Rifle:
        case WeaponKind::Grenade: break;
    }
    return SoundEffects::ShotRifle;
}

// The damage receiver owning a struck box: the object or its nearest parent.
template <class T>
T* OwnerOf(GameObject* object, GameObject** owner = nullptr) {
    // Starts at the struck object itself and climbs, so the nearest T wins; null means nothing up
    // to the root has one.
    for (GameObject* o = object; o; o = o->parent()) {
        if (T* t = o->GetComponent<T>()) {
            if (owner) *owner = o;
            return t;
        }
    }
    return nullptr;
}

}  // namespace

void WeaponManager::Bind(Operations<WeaponManager>& ops) {
    ops.Add("Fire", &WeaponManager::Fire)
        .Add("HoldFire", &WeaponManager::HoldFire)
        .Add("StopFire", &WeaponManager::StopFire)
        .Add("Reload", &WeaponManager::Reload)
        .Add("ThrowGrenade", &WeaponManager::ThrowGrenade)
        .Add("SelectWeapon", &WeaponManager::SelectWeapon)
        .Add("NextWeapon", &WeaponManager::NextWeapon)
        .Add("SetScoped", &WeaponManager::SetScoped)
        .Add("StepScopeZoom", &WeaponManager::StepScopeZoom)
        .Add("ToggleScope", std::function<void(WeaponManager&, const OpArg&)>(
                                [](WeaponManager& w, const OpArg&) { w.SetScoped(!w.scoped()); }));
}

// The player's layer is left out, so neither shots nor the auto-fire test stop at a thrown
// grenade.
LayerMask WeaponManager::ShotMask() { return Layer::Default | Layer::Level | Layer::HitBox; }

void WeaponManager::SetSlots(const std::vector<WeaponStats>& allStats) {
    weapons_.clear();
    for (const auto& stats : allStats) {
        WeaponSlot slot;
        slot.stats = stats;
        // Grenades have no magazine: ThrowGrenade spends straight from ammo.
        slot.bulletsLeft = stats.isGrenade() ? 0 : stats.magazine;
        weapons_.push_back(slot);
    }
}

void WeaponManager::Start() {
    if (weapons_.empty()) {
        Log::Warning("FPS Weapons: the weapon list is empty");
        return;
    }
    if (firstWeaponIndex >= 0 && firstWeaponIndex < weaponCount() && weapon(firstWeaponIndex).owned) {
        current_ = firstWeaponIndex;
        return;
    }
    for (int i = 0; i < weaponCount(); ++i) {
        if (weapon(i).owned) {
            current_ = i;
            break;
        }
    }
    Log::Warning("FPS Weapons: first weapon " + std::to_string(firstWeaponIndex) + " is not owned; holding " +
                 std::to_string(current_));
}

void WeaponManager::Update() {
    float dt = engine().deltaTime();
    bloom_ = std::max(0.0f, bloom_ - bloomDecay * dt);
    // Rounds move only when the reload is due, limited by both the reserve and the free space.
    // With a magazine of 30, 12 left and 10 in reserve, min(10, 18) moves 10, leaving 22 loaded
    // and none spare.
    if (reloadEnd_ && engine().time() >= *reloadEnd_) {
        reloadEnd_.reset();
        WeaponSlot& w = currentWeapon();
        int moved = std::min(w.ammo, std::max(0, w.stats.magazine - w.bulletsLeft));
        w.ammo -= moved;
        w.bulletsLeft += moved;
    }
    if (engine().timeScale() <= 0 || weapons_.empty()) return;
    // Time is taken off before firing, so even a hold shorter than a frame gives one Fire call.
    // Fire's own timer sets the pace, and auto-fire is not consulted while a hold lasts.
    if (holdLeft_ > 0) {
        holdLeft_ -= dt;
        Fire();
        return;
    }
    FpsPlayer* p = player();
    if (p && p->autoFire && !p->isDead() && !currentWeapon().stats.isGrenade() && CrosshairOnEnemy(currentWeapon())) {
        Fire();
    }
}

bool WeaponManager::SelectWeapon(int index) {
    WeaponSlot& w = weapon(index);
    if (!w.owned) return false;
    if (index != current_) {
        // The pending reload must go before current_ changes, or Update would fill the new
        // weapon's magazine on the old one's timer. No rounds are lost, since none have moved yet.
        reloadEnd_.reset();
        SetScoped(false);
        current_ = index;
        SoundEffects::Play(SoundEffects::WeaponSwitch, 0.7f);
    }
    return true;
}

bool WeaponManager::NextWeapon() {
    const int n = weaponCount();
    // Tries the others in order, wrapping round: with 4 slots and 2 in hand it looks at 3, 0, 1.
    // The grenade slot is passed over, and false means no other owned gun was found.
    for (int step = 1; step < n; ++step) {
        const int i = (current_ + step) % n;
        if (i != kGrenadeSlot && weapon(i).owned) return SelectWeapon(i);
    }
    return false;
}

ShotResult WeaponManager::Fire() {
    ShotResult result;
    if (engine().timeScale() <= 0) return result;
    if (FpsPlayer* p = player(); p && p->isDead()) return result;
    WeaponSlot& w = currentWeapon();
    if (!w.owned || reloadEnd_) return result;
    // Grenades branch off before the gun timer, because ThrowGrenade keeps its own in nextThrow_.
    if (w.stats.isGrenade()) {
        result.fired = ThrowGrenade();
        return result;
    }
    // The small tolerance lets a frame that falls short of the due time by rounding alone still
    // fire.
    if (engine().time() + 1e-6 < nextFire_) return result;
    if (w.bulletsLeft <= 0) {
        // An empty gun starts a reload if it can. Otherwise it clicks, and pushing nextFire_ on
        // keeps a held trigger from clicking every frame.
        if (!Reload()) {
            SoundEffects::Play(SoundEffects::DryFire, 0.8f);
            nextFire_ = engine().time() + kDryFireRepeat;
        }
        return result;
    }
    --w.bulletsLeft;
    // Rounds per second become a gap: a fireRate of 10 gives 0.1 s. A rate of zero or less sets no
    // wait instead of dividing by zero.
    nextFire_ = engine().time() + (w.stats.fireRate > 0 ? 1.0 / w.stats.fireRate : 0.0);
    result = Shoot(w);
    SoundEffects::Play(ShotClip(w.stats.kind), 1.0f);
    if (w.bulletsLeft == 0) Reload();
    return result;
}

void WeaponManager::HoldFire(float seconds) { holdLeft_ = std::max(0.0f, seconds); }

bool WeaponManager::Reload() {
    WeaponSlot& w = currentWeapon();
    // Refusing while reloadEnd_ is set keeps repeated calls from pushing the due time back. Fire
    // relies on the false result to choose the dry click.
    if (!w.owned || w.stats.isGrenade() || reloadEnd_ || w.bulletsLeft >= w.stats.magazine || w.ammo <= 0) {
        return false;
    }
    SetScoped(false);
    reloadEnd_ = engine().time() + std::max(0.0f, w.stats.reloadTime);
    SoundEffects::Play(SoundEffects::Reload, 0.8f);
    return true;
}

void WeaponManager::SetScoped(bool on) {
    // Every gun comes up to the eye: a sniper rifle into its scope, the
    // others onto their own sights. A grenade is thrown, never aimed.
    scoped_ = on && !weapons_.empty() && !currentWeapon().stats.isGrenade();
    // A scope opens at the weapon's full zoom; the wheel steps it from there.
    scopeZoom_ = scoped_ ? std::max(1.0f, currentWeapon().stats.scopeZoom) : 1.0f;
    if (PlayerLook* l = look()) l->SetZoom(scopeZoom_);
}

void WeaponManager::StepScopeZoom(int steps) {
    if (!scoped_ || weapons_.empty() || steps == 0 || !currentWeapon().stats.isSniper()) return;
    const float maxZoom = currentWeapon().stats.scopeZoom;
    // Lowering the floor to maxZoom when a scope is weaker than kMinScopeZoom keeps the bounds in
    // order, which std::clamp requires.
    const float minZoom = std::min(kMinScopeZoom, maxZoom);
    scopeZoom_ = std::clamp(scopeZoom_ + static_cast<float>(steps), minZoom, maxZoom);
    if (PlayerLook* l = look()) l->SetZoom(scopeZoom_);
}

// Share of the reload done, from 0 to 1: with a reloadTime of 2 s and 0.5 s to go it is 0.75. It
// is 0 when no reload is running, and a reload without a positive duration counts as complete.
float WeaponManager::reloadProgress() const {
    if (!reloadEnd_ || weapons_.empty()) return 0.0f;
    const float total = weapons_.at(static_cast<std::size_t>(current_)).stats.reloadTime;
    if (!(total > 0)) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(*reloadEnd_ - engine().time()) / total, 0.0f, 1.0f);
}

// In degrees, measured from the centre line to the edge of the cone; Shoot converts it to radians.
float WeaponManager::currentSpread() const { return (scoped_ ? scopedSpread : hipSpread) + bloom_; }

ShotResult WeaponManager::Shoot(WeaponSlot& w) {
    ShotResult result;
    result.fired = true;
    PlayerLook* l = look();
    if (!l) throw MissingObject("FPS Weapons: no FPS Camera to shoot from");
    Ray ray = l->camera().ForwardRay();
    // A random direction inside the spread cone; the engine's random keeps
    // runs repeatable.
    Random& rnd = engine().random();
    // The square root spreads shots evenly over the disc instead of crowding the middle: a random
    // value of 0.25 gives half the spread, so a quarter of shots fall within half the radius,
    // matching its share of the area.
    float angle = currentSpread() * kDegToRad * std::sqrt(rnd.Value());
    float around = 2.0f * kPi * rnd.Value();
    Quat r = l->transform().rotation();
    // A unit vector across the line of sight, turned by around; tilting the ray towards it by
    // angle gives the shot's direction.
    Vec3 off = r.Right() * std::cos(around) + r.Up() * std::sin(around);
    Vec3 dir = (ray.direction * std::cos(angle) + off * std::sin(angle)).Normalized();
    // Added after the angle is drawn, so a shot widens the ones that follow and not itself.
    bloom_ = std::min(maxBloom, bloom_ + bloomPerShot);

    ShotNoise& noise = LastShotNoise();
    noise.frame = engine().frameCount();
    ++noise.count;
    noise.origin = ray.origin;
    // Assumes a miss that ends at full range; a hit below replaces it with the struck point.
    noise.impact = ray.origin + dir * w.stats.range;

    RaycastHit hit;
    EffectEvent shot{EffectKind::Shot, ray.origin, noise.impact};
    shot.byPlayer = true;
    if (Physics::Raycast(ray.origin, dir, w.stats.range, ShotMask(), hit)) {
        noise.impact = hit.point;
        result.point = hit.point;
        result.object = hit.object;
        shot.to = hit.point;
        shot.hit = true;
        PublishEffect(shot);
        // Only colliders on the HitBox layer bleed; any other surface gets the plain impact
        // effect.
        EffectEvent impact{hit.collider && hit.collider->layer == Layer::HitBox ? EffectKind::Blood : EffectKind::Impact,
                           hit.point, hit.point, hit.normal};
        impact.byPlayer = true;
        PublishEffect(impact);
        Deliver(hit, w, ray.origin, result);
    } else {
        PublishEffect(shot);
    }
    return result;
}

// Looks for a Damageable all the way up the parents before trying ShotTarget, so a Damageable wins
// if both are present. Only the former gets the head multiplier.
void WeaponManager::Deliver(const RaycastHit& hit, const WeaponSlot& w, const Vec3& origin, ShotResult& out) {
    out.hitBoxName = hit.object->name();
    GameObject* owner = nullptr;
    if (Damageable* target = OwnerOf<Damageable>(hit.object, &owner)) {
        // A body already dead takes the bullet without a hit, marker or sound; out keeps just the
        // box name and what Shoot filled in.
        if (target->isDead()) return;
        out.hit = true;
        out.damage = w.stats.damage * (out.hitBoxName == kHeadHitBox ? headShotMultiplier : 1.0f);
        if (FpsPlayer* p = player()) p->ShowHitMarker();
        SoundEffects::Play(SoundEffects::HitFlesh, 0.8f, hit.point);
        target->ApplyDamage(DamageInfo{out.damage, out.hitBoxName, Distance(origin, owner->transform().position()),
                                       kKillByPlayer, origin});
        return;
    }
    if (ShotTarget* target = OwnerOf<ShotTarget>(hit.object)) {
        out.hit = true;
        out.damage = w.stats.damage;
        if (FpsPlayer* p = player()) p->ShowHitMarker();
        target->ApplyDamage(out.damage);
        return;
    }
    SoundEffects::Play(SoundEffects::Impact, 0.7f, hit.point);
}

// Casts along the exact centre line, without spread. The mask includes level geometry and the
// first thing struck must be a hit box, so an enemy behind a wall does not set off auto-fire.
bool WeaponManager::CrosshairOnEnemy(const WeaponSlot& w) const {
    PlayerLook* l = look();
    if (!l) return false;
    Ray ray = l->camera().ForwardRay();
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, w.stats.range, ShotMask(), hit)) return false;
    if (hit.collider->layer != Layer::HitBox) return false;
    Damageable* target = OwnerOf<Damageable>(hit.object);
    return target && !target->isDead();
}

bool WeaponManager::ThrowGrenade() {
    if (engine().timeScale() <= 0) return false;
    // Uses the grenade slot whatever is in hand, so a throw needs no weapon switch.
    WeaponSlot& g = weapon(kGrenadeSlot);
    if (!g.owned || g.ammo <= 0 || engine().time() + 1e-6 < nextThrow_) return false;
    PlayerLook* l = look();
    // Checked before the count drops, so a missing camera costs no grenade.
    if (!l) throw MissingObject("FPS Weapons: no FPS Camera to throw from");
    --g.ammo;
    SoundEffects::Play(SoundEffects::GrenadeThrow, 0.7f);
    nextThrow_ = engine().time() + (g.stats.fireRate > 0 ? 1.0 / g.stats.fireRate : 0.0);

    Ray ray = l->camera().ForwardRay();
    GameObject& obj = engine().CreateObject("Grenade");
    obj.transform().SetPosition(ray.origin + ray.direction * 0.5f);
    auto& box = obj.AddComponent<BoxCollider>();
    box.size = {0.1f, 0.1f, 0.1f};
    box.isTrigger = true;
    box.layer = Layer::Player;  // the player's own: shots pass through it
    auto& body = obj.AddComponent<Rigidbody>();
    body.useGravity = true;
    // From v² = range × g, the speed that carries a 45-degree throw over the range on flat ground:
    // with gravity at -10, a range of 40 gives 20. The negation makes the downward gravity
    // positive for the root.
    float speed = std::clamp(std::sqrt(std::max(0.0f, g.stats.range) * -Physics::kDefaultGravity), 3.0f, 30.0f);
    // The upward nudge makes a level aim leave at about 17 degrees; normalising afterwards keeps
    // the speed as computed.
    body.velocity = (ray.direction + Vec3{0, 0.3f, 0}).Normalized() * speed;
    auto& look = obj.AddComponent<MeshVisual>();
    look.shape = Shape::Sphere;
    look.material = Material::Metal;
    look.color = {0.24f, 0.28f, 0.16f};
    look.size = {0.1f, 0.12f, 0.1f};
    auto& grenade = obj.AddComponent<Grenade>();
    grenade.damage = g.stats.damage;
    grenade.blastRadius = g.stats.blastRadius;
    grenade.fuseTime = g.stats.fuseTime;
    return true;
}

// Adds to the reserve only; loaded rounds change at the next reload.
void WeaponManager::AddAmmoToCurrentWeapon(int amount) { currentWeapon().ammo += amount; }

void WeaponManager::AddAmmoToWeapon(int orderIndex, int amount) { weapon(orderIndex).ammo += amount; }

// Searched afresh on each call and null if the part or its component is absent, so callers must
// check: zooming skips it, shooting and throwing raise MissingObject.
PlayerLook* WeaponManager::look() const { return player::PlayerPartComponent<PlayerLook>(gameObject(), kFpsCamera); }

FpsPlayer* WeaponManager::player() const { return player::PlayerPartComponent<FpsPlayer>(gameObject(), kFpsPlayer); }

}  // namespace tw
