/*
 * Plays the player inside a level by turning the view and pressing the kit's own inputs, one Tick
 * per frame. Tick refreshes sight_ and memory_ through Perceive every tenth of a second, picks a
 * target from them, then hands the frame to Engage when there is one and to Roam when there is
 * none. Engage chooses a weapon, steers onto the mark plus a shrinking error and fires; Roam
 * follows Lead or explores the grid. Every turn goes through TurnToward, which holds the turn rate
 * down.
 */
#include "app/autoplay/LevelPilot.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/PlayerKit.h"

namespace tw::autoplay {

namespace {

constexpr double kLookEvery = 0.1;       // seconds between looks: a person's glance
constexpr double kForgetAfter = 1.0;     // out of view this long: a new sighting
constexpr float kFirstError = 3.0f;      // degrees of aim error on a new target
constexpr float kHipSettle = 0.45f;      // seconds for the error to fall by e
constexpr float kScopedSettle = 0.25f;
constexpr float kSteadyTurn = 1.5f;      // degrees: the view counts as held still
constexpr float kScopeFrom = 18.0f;      // metres
constexpr float kArrive = 0.7f;          // metres from a waypoint

float Wrap(float degrees) {
    // fmod keeps the sign of its input, so a negative remainder is lifted by 360 before shifting
    // back. The result lies in [-180, 180): 350 becomes -10 and -190 becomes 170.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

// Pitch and yaw (degrees, the look's convention) from `eye` to `p`.
std::pair<float, float> AnglesTo(const Vec3& eye, const Vec3& p) {
    Vec3 d = p - eye;
    float len = std::max(1e-6f, d.Length());
    // Looking up is negative pitch; yaw is 0 along +z and 90 along +x. The clamp keeps rounding
    // from pushing the ratio past 1, where asin gives NaN.
    return {-std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg, std::atan2(d.x, d.z) * kRadToDeg};
}

float Flat(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    d.y = 0;
    return d.Length();
}

}  // namespace

LevelPilot::LevelPilot(Engine& engine, GameObject& player, const GameObject& level, bool sniperMode,
                       std::uint64_t seed)
    : engine_(engine), player_(&player), sniperMode_(sniperMode), rng_(static_cast<std::uint32_t>(seed)) {
    look_ = &player.Child(kFpsCamera).Get<PlayerLook>();
    weapons_ = &player.Child(kFpsWeapons).Get<WeaponManager>();
    body_ = &player.Child(kFpsPlayer).Get<FpsPlayer>();
    if (!sniperMode_) grid_ = NavGrid::Build(level);
    lastHp_ = body_->hitPoints();
    lastPos_ = body_->transform().position();
}

void LevelPilot::Tick() {
    // player_ is tested first, so body_ is not touched once the reference is empty.
    if (!player_ || body_->isDead() || engine_.timeScale() <= 0) {
        if (player_ && !body_->isDead()) body_->SetMoveInput(0, 0);
        return;
    }
    const float dt = engine_.unscaledDeltaTime() * engine_.timeScale();
    const double now = engine_.time();
    if (now >= nextLook_) {
        nextLook_ = now + kLookEvery;
        Perceive();
    }
    if (body_->hitPoints() < lastHp_ && body_->lastHitFrom()) {
        hurtFrom_ = body_->lastHitFrom();
        hurtAt_ = now;
    }
    if (hurtFrom_ && now - hurtAt_ > 6.0) hurtFrom_.reset();
    lastHp_ = body_->hitPoints();

    // The target: a seen enemy the bot has had time to react to, nearest
    // the crosshair; the one already being fought keeps priority.
    const SeenEnemy* target = nullptr;
    // The lowest score wins. target points into sight_.seen, so Perceive must not replace that
    // list before Engage is done.
    float best = 1e9f;
    for (const SeenEnemy& s : sight_.seen) {
        const Memory& m = memory_.at(s.index);
        if (now - m.firstSeen < m.reaction) continue;
        auto [p, y] = AnglesTo(look_->EyePosition(), s.body);
        // Degrees off the crosshair plus 0.2 per metre: 10 degrees at 20 m scores 14 and beats 5
        // degrees at 50 m, which scores 15.
        float off = std::hypot(Wrap(y - look_->yaw()), p - look_->pitch()) + 0.2f * s.distance;
        if (target_ && *target_ == s.index) off -= 1000.0f;
        if (off < best) best = off, target = &s;
    }
    if (target) {
        if (!target_ || *target_ != target->index) {
            // A new mark: the first swing lands off it.
            std::uniform_real_distribution<float> around(0.0f, 6.2831853f);
            // The direction is random but the size is not: the error starts exactly 3 degrees out.
            float a = around(rng_);
            errPitch_ = kFirstError * std::sin(a);
            errYaw_ = kFirstError * std::cos(a);
            target_ = target->index;
        }
        lastEngaged_ = now;
        body_->SetMoveInput(0, 0);
        // Roam must plan afresh from wherever the fight leaves the player.
        path_.clear();
        Engage(*target, dt);
        return;
    }
    target_.reset();
    // The scope stays up for 0.6 s after the last engaged frame, so losing a target for a moment
    // does not drop it.
    if (now - lastEngaged_ > 0.6 && weapons_->scoped()) weapons_->SetScoped(false);
    WeaponSlot& w = weapons_->currentWeapon();
    if (!weapons_->reloading() && !w.stats.isGrenade() && w.bulletsLeft < w.stats.magazine / 2 && w.ammo > 0 &&
        now - lastEngaged_ > 1.0) {
        weapons_->Reload();
    }
    Roam(dt);
}

void LevelPilot::Perceive() {
    sight_ = Look(*look_, look_->camera());
    const double now = engine_.time();
    std::uniform_real_distribution<float> extra(0.0f, 0.2f);
    for (const SeenEnemy& s : sight_.seen) {
        auto it = memory_.find(s.index);
        // An enemy that reappears within a second keeps its firstSeen and needs no new reaction
        // time; after a longer gap it is a fresh sighting with a fresh delay of 0.25 to 0.45 s.
        if (it == memory_.end() || now - it->second.lastSeen > kForgetAfter) {
            Memory m;
            m.firstSeen = now;
            m.reaction = kMinReaction + extra(rng_);
            it = memory_.insert_or_assign(s.index, m).first;
        }
        it->second.lastSeen = now;
        it->second.position = s.body;
    }
    // Dead or gone enemies leave memory.
    for (auto it = memory_.begin(); it != memory_.end();) {
        bool alive = std::any_of(sight_.radar.begin(), sight_.radar.end(), [&](const RadarDot& d) { return d.index == it->first; }) ||
                     std::any_of(sight_.seen.begin(), sight_.seen.end(), [&](const SeenEnemy& s) { return s.index == it->first; });
        // Sight leaves out the dead, so a missing index means dead or out of range. The 5 s grace
        // keeps the last known position as a lead; an enemy still on the radar is kept however
        // long it stays hidden.
        if (!alive && now - it->second.lastSeen > 5.0) {
            it = memory_.erase(it);
        } else {
            ++it;
        }
    }
}

void LevelPilot::TurnToward(float pitch, float yaw, float dt) {
    // At 60 frames a second this allows 3 degrees a frame, for yaw and pitch separately. Wrapping
    // the yaw difference takes the short way round: from 170 to -170 is +20.
    float step = kMaxTurnRate * dt;
    float dy = std::clamp(Wrap(yaw - look_->yaw()), -step, step);
    float dp = std::clamp(pitch - look_->pitch(), -step, step);
    look_->SetAngles(look_->pitch() + dp, look_->yaw() + dy);
}

void LevelPilot::ChooseWeapon(float distance) {
    // The rifle that reaches; a sniper rifle for long shots.
    int best = -1;
    float bestScore = -1;
    for (int i = 0; i < weapons_->weaponCount(); ++i) {
        const WeaponSlot& w = weapons_->weapon(i);
        if (!w.owned || w.stats.isGrenade() || (w.ammo + w.bulletsLeft) <= 0) continue;
        float score = w.stats.damage * std::max(0.5f, w.stats.fireRate);
        // Out of range is a heavy penalty rather than a bar, so a short weapon is still picked
        // when no other usable one reaches.
        if (w.stats.range < distance) score *= 0.01f;
        if (distance > 40.0f && w.stats.isSniper()) score *= 4.0f;
        if (score > bestScore) bestScore = score, best = i;
    }
    if (best >= 0 && best != weapons_->currentWeaponIndex() && !weapons_->reloading()) weapons_->SelectWeapon(best);
}

bool LevelPilot::MaybeThrowGrenade(const SeenEnemy& target) {
    if (sniperMode_ || engine_.time() < nextGrenade_) return false;
    const WeaponSlot& g = weapons_->weapon(kGrenadeSlot);
    if (!g.owned || g.ammo <= 0) return false;
    if (target.distance < 8.0f || target.distance > g.stats.range * 0.9f) return false;
    int near = 0;
    for (const SeenEnemy& s : sight_.seen) {
        // The target counts itself at distance 0, so near below 2 means nobody else stands close
        // enough. A blastRadius of 5 gives a 4 m circle.
        if ((s.body - target.body).Length() < std::max(3.0f, g.stats.blastRadius * 0.8f)) ++near;
    }
    if (near < 2) return false;
    // Set before the throw, so a throw that fails also waits out the 6 s.
    nextGrenade_ = engine_.time() + 6.0;
    return weapons_->ThrowGrenade();
}

void LevelPilot::Engage(const SeenEnemy& target, float dt) {
    ChooseWeapon(target.distance);
    WeaponSlot& w = weapons_->currentWeapon();
    bool wantScope = w.stats.scopeZoom > 1.0f && target.distance > kScopeFrom;
    if (wantScope != weapons_->scoped() && !weapons_->reloading()) weapons_->SetScoped(wantScope);

    // The body is the usual mark; the head is taken when scoped, when near, or when it is all that
    // shows.
    const bool head = target.headVisible && (weapons_->scoped() || target.distance < 15.0f || !target.bodyVisible);
    const Vec3 mark = head ? target.head : target.body;
    const Vec3 eye = look_->EyePosition();
    auto [p, y] = AnglesTo(eye, mark);
    // Aim error settles while the view holds still, faster through a scope.
    float remaining = std::hypot(Wrap(y + errYaw_ - look_->yaw()), p + errPitch_ - look_->pitch());
    if (remaining < kSteadyTurn) {
        // exp(-dt / settle) makes the decay independent of frame rate: 3 degrees from the hip fall
        // to 1.1 after 0.45 s. It runs only while the view is close to the offset mark, so a
        // target that outruns the turn holds the error up.
        float k = std::exp(-dt / (weapons_->scoped() ? kScopedSettle : kHipSettle));
        errPitch_ *= k;
        errYaw_ *= k;
    }
    TurnToward(p + errPitch_, y + errYaw_, dt);

    if (MaybeThrowGrenade(target)) return;
    if (w.bulletsLeft <= 0) {
        if (!weapons_->Reload()) ChooseWeapon(target.distance);
        return;
    }
    // Fire once the crosshair sits on the mark.
    float radius = head ? 0.11f : 0.2f;
    // Half-width of the mark as an angle: 0.2 m at 20 m is 0.57 degrees. off leaves the error out,
    // so from the hip a 3-degree error needs about 0.75 s of steady aim before the first shot at
    // that range.
    float tolerance = std::atan2(radius, std::max(0.5f, target.distance)) * kRadToDeg;
    float off = std::hypot(Wrap(y - look_->yaw()), p - look_->pitch());
    if (off > tolerance) return;
    ShotResult r = weapons_->Fire();
    if (r.fired) {
        ++shots_.fired;
        if (r.hit) ++shots_.hits;
    }
}

std::optional<Vec3> LevelPilot::Lead() const {
    // Where to go or look: the last seen enemy, a mini-map dot, or where
    // the last shot came from.
    const Vec3 me = body_->transform().position();
    std::optional<Vec3> best;
    float bestD = 1e9f;
    // The nearest point wins across memory and radar alike, heights ignored; hurtFrom_ counts only
    // when both are empty.
    for (const auto& [index, m] : memory_) {
        float d = Flat(m.position, me);
        if (d < bestD) bestD = d, best = m.position;
    }
    for (const RadarDot& dot : sight_.radar) {
        float d = Flat(dot.position, me);
        if (d < bestD) bestD = d, best = dot.position;
    }
    if (!best && hurtFrom_) best = hurtFrom_;
    // A lead the bot could not reach is left alone for a while.
    if (engine_.time() < exploreUntil_) return std::nullopt;
    return best;
}

void LevelPilot::Roam(float dt) {
    const double now = engine_.time();
    const Vec3 me = body_->transform().position();
    std::optional<Vec3> lead = Lead();
    if (sniperMode_ || grid_.empty()) {
        // From a fixed position: face the lead, else sweep the horizon.
        if (lead) {
            auto [p, y] = AnglesTo(look_->EyePosition(), *lead + Vec3{0, 1.2f, 0});
            TurnToward(p, y, dt);
        } else {
            // The goal is always 90 degrees ahead, so the clamp sets the pace: 0.4 of the full
            // rate is 72 degrees a second, a full sweep in 5 s.
            TurnToward(2.0f, look_->yaw() + 90.0f, dt * 0.4f);
        }
        return;
    }
    if (lead && Flat(*lead, me) < 10.0f) {
        // Close: stop and look for it.
        body_->SetMoveInput(0, 0);
        auto [p, y] = AnglesTo(look_->EyePosition(), *lead + Vec3{0, 1.2f, 0});
        TurnToward(p, y, dt);
        if (std::fabs(Wrap(y - look_->yaw())) < 5.0f && !memory_.empty() && Flat(*lead, me) < 3.0f) memory_.clear();
        return;
    }
    // Pick a goal now and then: the lead, else an unexplored corner.
    if (auto cell = grid_.CellOf(me)) {
        if (visited_.empty() || visited_.back() != *cell) visited_.push_back(*cell);
    }
    if (path_.empty() || now >= replanAt_) {
        Vec3 goal;
        if (lead) {
            goal = *lead;
        } else {
            std::uniform_int_distribution<int> gx(0, grid_.width() - 1), gz(0, grid_.height() - 1);
            float bestScore = -1;
            // Of 24 random tries, the open cell farthest from everything visited wins: with (0,0)
            // and (10,0) visited, (0,8) scores 8 and (5,0) scores 5.
            for (int i = 0; i < 24; ++i) {
                int x = gx(rng_), z = gz(rng_);
                if (!grid_.Open(x, z)) continue;
                float nearest = 1e9f;
                for (auto [vx, vz] : visited_) {
                    nearest = std::min(nearest, std::hypot(static_cast<float>(vx - x), static_cast<float>(vz - z)));
                }
                if (nearest > bestScore) bestScore = nearest, goal = grid_.Centre(x, z);
            }
        }
        goal_ = goal;
        path_ = grid_.Path(me, goal);
        replanAt_ = now + 2.0;
        // Path ends at an open cell near the goal, so up to 4 m short still counts as reached.
        // Beyond that, exploreUntil_ makes Lead return nothing for 5 s, and replanAt_ = now has
        // the next roaming frame plan an exploring route instead.
        if (lead && (path_.empty() || Flat(path_.back(), goal) > 4.0f)) {
            exploreUntil_ = now + 5.0;  // out of reach: look elsewhere first
            replanAt_ = now;
        }
    }
    if (path_.empty()) {
        body_->SetMoveInput(0, 0);
        TurnToward(0.0f, look_->yaw() + 90.0f, dt * 0.5f);
        return;
    }
    while (!path_.empty() && Flat(path_.front(), me) < kArrive) path_.erase(path_.begin());
    if (path_.empty()) return;
    const Vec3 next = path_.front();
    auto [p, y] = AnglesTo(look_->EyePosition(), next + Vec3{0, 1.5f, 0});
    TurnToward(std::clamp(p, -5.0f, 8.0f), y, dt);
    // Walking is only ever straight ahead, so the bot turns on the spot until the waypoint is
    // within 35 degrees.
    const bool facing = std::fabs(Wrap(y - look_->yaw())) < 35.0f;
    body_->SetMoveInput(0, facing ? 1.0f : 0.0f);
    // Stuck against something: plan again.
    if (Flat(me, lastPos_) > 0.3f) {
        // The anchor moves only after 0.3 m of travel, so many tiny steps still add up to
        // progress.
        lastPos_ = me;
        stuckSince_ = now;
    } else if (now - stuckSince_ > 1.5) {
        // Holding the lead back for 4 s as well keeps the next plan from heading straight for the
        // same spot.
        path_.clear();
        stuckSince_ = now;
        exploreUntil_ = now + 4.0;
        replanAt_ = now;
    }
}

}  // namespace tw::autoplay
