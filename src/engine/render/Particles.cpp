/*
 * Simulates short-lived effect particles on the CPU and turns them into quads that face the eye.
 * Spawn and Trail append items, Step ages and moves them and drops the expired, and Build writes
 * vertices for whatever is left without changing it. Tracers are the exception to the motion:
 * their drawn stretch is worked out from age alone, along a fixed path. The items stay in the
 * order they were added, which decides both which one is dropped at the cap and what is painted
 * over what.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

namespace tw::render {
namespace {

constexpr std::size_t kMaxParticles = 1500;
// A tracer is a short streak flying down the shot's path at a rifle
// bullet's speed; drawn no longer than kTracerMaxAngle across the view (a
// round passing close by sweeps the screen in a frame, never as a line
// over it), and not at all within kTracerNearEye of the eye.
constexpr float kTracerSpeed = 750.0f;     // m/s
constexpr float kTracerLength = 3.0f;      // metres
constexpr float kTracerMaxAngle = 0.045f;  // radians, about 2.5 degrees
constexpr float kTracerNearEye = 2.5f;     // metres
// Half its width as seen: one to two pixels wide at any distance.
constexpr float kTracerMinHalfAngle = 0.0018f, kTracerMaxHalfAngle = 0.003f;

// A vector of almost no length has no direction, so the answer is pi, the widest angle, and a
// caller testing against a cap sees it as too wide. The clamp keeps rounding from pushing the
// cosine outside acos's domain.
float Angle(const Vec3& a, const Vec3& b) {
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-5f || lb < 1e-5f) return 3.14159265f;
    return std::acos(std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f));
}

// The corners must go round the quad in order, since it is split along a-c into a, b, c and a, c,
// d. Appends six vertices.
void Quad(std::vector<ParticleVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float shape,
          const float* color, float alpha) {
    const Vec3 p[4] = {a, b, c, d};
    const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        out.push_back({{p[i].x, p[i].y, p[i].z}, {uv[i][0], uv[i][1], shape}, {color[0], color[1], color[2], alpha}});
    }
}

}  // namespace

// Both ends can come up: the generator's range is shifted to start at zero and divided by its full
// span. The fixed seed in the header makes each run draw the same sequence.
float Particles::Rand(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

// Draws points in a cube until one lies in the unit ball, so directions are even and do not crowd
// towards the cube's corners. Points within 0.1 of the centre (0.01 squared) are refused too, as
// they divide badly.
Vec3 Particles::RandDir() {
    for (;;) {
        Vec3 v{Rand(-1, 1), Rand(-1, 1), Rand(-1, 1)};
        const float l = v.SqrLength();
        if (l > 0.01f && l <= 1) return v / std::sqrt(l);
    }
}

void Particles::Add(const Item& item) {
    // Step keeps the order when it removes, so the front item is the one added longest ago.
    if (items_.size() >= kMaxParticles) items_.erase(items_.begin());
    items_.push_back(item);
}

void Particles::Spawn(const EffectEvent& e, const Vec3& muzzle) {
    switch (e.kind) {
        case EffectKind::Shot: {
            Item t;
            t.tracer = true;
            // Blended rather than added, so it stays a hot orange on a bright
            // sky or snow instead of washing out to white.
            t.additive = false;
            t.from = e.byPlayer ? muzzle : e.from;
            t.to = e.to;
            // Time for the tail, not just the head, to reach the end: a 72 m shot lives (72 + 3) /
            // 750 = 0.1 s. The added length also keeps life above zero, which Build divides by.
            t.life = (Distance(t.from, t.to) + kTracerLength) / kTracerSpeed;
            t.size0 = t.size1 = e.byPlayer ? 0.012f : 0.018f;
            const float c[4] = {1.0f, 0.62f, 0.22f, 1.0f};
            std::copy(c, c + 4, t.color);
            Add(t);
            if (!e.byPlayer) {  // the enemy's muzzle flash, seen from afar
                Item f;
                f.additive = true;
                f.pos = e.from;
                f.life = 0.06f;
                f.size0 = 0.35f;
                f.size1 = 0.2f;
                const float fc[4] = {1.0f, 0.7f, 0.3f, 1.0f};
                std::copy(fc, fc + 4, f.color);
                Add(f);
            }
            break;
        }
        case EffectKind::Impact: {
            // An event without a usable normal throws its sparks and dust straight up.
            const Vec3 n = e.normal.SqrLength() > 0.5f ? e.normal : Vec3{0, 1, 0};
            for (int i = 0; i < 7; ++i) {
                Item s;
                s.additive = true;
                s.streak = true;
                s.pos = e.from + n * 0.02f;
                // With a unit normal, 1.2 outweighs the random unit vector, so no spark sets off
                // into the surface.
                s.vel = (n * 1.2f + RandDir()).Normalized() * Rand(3, 8);
                s.gravity = 9.8f;
                s.life = Rand(0.12f, 0.3f);
                s.size0 = s.size1 = 0.012f;
                const float c[4] = {1.0f, 0.78f, 0.4f, 1.0f};
                std::copy(c, c + 4, s.color);
                Add(s);
            }
            for (int i = 0; i < 3; ++i) {
                Item d;
                d.pos = e.from + n * 0.1f;
                d.vel = (n + RandDir() * 0.5f) * Rand(0.4f, 1.2f);
                d.drag = 2.0f;
                d.life = Rand(0.6f, 1.1f);
                d.size0 = 0.12f;
                d.size1 = Rand(0.5f, 0.9f);
                const float c[4] = {0.6f, 0.55f, 0.47f, 0.55f};
                std::copy(c, c + 4, d.color);
                Add(d);
            }
            break;
        }
        case EffectKind::Blood:
            for (int i = 0; i < 7; ++i) {
                Item b;
                b.pos = e.from;
                b.vel = RandDir() * Rand(0.3f, 1.6f);
                b.gravity = 2.0f;
                b.drag = 3.0f;
                b.life = Rand(0.3f, 0.6f);
                b.size0 = 0.06f;
                b.size1 = Rand(0.25f, 0.4f);
                const float c[4] = {0.45f, 0.02f, 0.02f, 0.85f};
                std::copy(c, c + 4, b.color);
                Add(b);
            }
            break;
        case EffectKind::Explosion: {
            // Flash, fire and smoke sizes scale with r, so small blasts are drawn as if 2 across;
            // the sparks keep a fixed size.
            const float r = std::max(2.0f, e.size);
            Item flash;
            flash.additive = true;
            flash.pos = e.from + Vec3{0, 0.5f, 0};
            flash.life = 0.18f;
            flash.size0 = r * 0.5f;
            flash.size1 = r * 0.8f;
            const float fc[4] = {1.0f, 0.7f, 0.35f, 0.8f};
            std::copy(fc, fc + 4, flash.color);
            Add(flash);
            for (int i = 0; i < 12; ++i) {
                Item f;  // blended, so the fire reads as fire on a bright day too
                f.pos = e.from + RandDir() * 0.4f + Vec3{0, 0.3f, 0};
                f.vel = (RandDir() + Vec3{0, 0.8f, 0}) * Rand(1.5f, 4.5f);
                f.drag = 3.0f;
                f.life = Rand(0.35f, 0.7f);
                f.size0 = r * 0.15f;
                f.size1 = r * 0.4f;
                const float c[4] = {1.0f, Rand(0.3f, 0.55f), 0.08f, 0.95f};
                std::copy(c, c + 4, f.color);
                Add(f);
            }
            // Added after the fire, so the smoke is blended over it: Build keeps the order and
            // nothing sorts by depth.
            for (int i = 0; i < 14; ++i) {
                Item s;
                s.pos = e.from + RandDir() * 0.6f + Vec3{0, 0.5f, 0};
                s.vel = (RandDir() * 0.8f + Vec3{0, 1.2f, 0}) * Rand(0.8f, 2.2f);
                s.drag = 0.8f;
                s.life = Rand(1.8f, 3.2f);
                s.size0 = r * 0.2f;
                s.size1 = r * 0.65f;
                const float g = Rand(0.12f, 0.25f);
                const float c[4] = {g, g * 0.95f, g * 0.9f, 0.7f};
                std::copy(c, c + 4, s.color);
                Add(s);
            }
            for (int i = 0; i < 18; ++i) {
                Item s;
                s.additive = true;
                s.streak = true;
                s.pos = e.from + Vec3{0, 0.3f, 0};
                s.vel = (RandDir() + Vec3{0, 0.7f, 0}).Normalized() * Rand(8, 18);
                s.gravity = 9.8f;
                s.life = Rand(0.3f, 0.8f);
                s.size0 = s.size1 = 0.025f;
                const float c[4] = {1.0f, 0.7f, 0.3f, 1.0f};
                std::copy(c, c + 4, s.color);
                Add(s);
            }
            break;
        }
    }
}

void Particles::Trail(const Vec3& at) {
    Item s;
    s.pos = at;
    s.vel = {0, 0.3f, 0};
    s.life = 0.45f;
    s.size0 = 0.05f;
    s.size1 = 0.2f;
    const float c[4] = {0.7f, 0.7f, 0.7f, 0.35f};
    std::copy(c, c + 4, s.color);
    Add(s);
}

void Particles::Step(float dt) {
    if (dt <= 0) return;
    for (Item& p : items_) {
        p.age += dt;
        p.vel.y -= p.gravity * dt;
        // Velocity changes before position. The floor at zero stops a large drag * dt from turning
        // the particle round; drag 3 over 0.1 s leaves 0.7 of the speed.
        p.vel *= std::max(0.0f, 1.0f - p.drag * dt);
        p.pos += p.vel * dt;
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Item& p) { return p.age >= p.life; }),
                 items_.end());
}

// Works in metres along the path: lo is the tail and hi the head. The stretch is first cut to the
// path, then to the outside of the sphere round the eye, then to the angle cap. tail and head are
// meaningful only when it returns true.
bool Particles::TracerSpan(const Item& p, const Vec3& eye, Vec3& tail, Vec3& head) {
    const Vec3 path = p.to - p.from;
    const float len = path.Length();
    if (len < 1e-3f) return false;
    const Vec3 dir = path / len;
    const float travelled = p.age * kTracerSpeed;
    float hi = std::min(len, travelled);
    float lo = std::clamp(travelled - kTracerLength, 0.0f, len);
    // The stretch of the path inside the sphere round the eye is left out:
    // the head's side once past it, the tail's side while approaching.
    const Vec3 rel = p.from - eye;
    // The sphere is met where s * s + 2 * bq * s + cq = 0, at in and out. With the eye on the path
    // 10 m along, in = 7.5 and out = 12.5: a head at 9 is cut back to give 6 to 7.5, a head at 12
    // leaves nothing, and a head at 13.5 gives 12.5 to 13.5.
    const float bq = Dot(rel, dir), cq = rel.SqrLength() - kTracerNearEye * kTracerNearEye;
    const float disc = bq * bq - cq;
    if (disc > 0) {
        const float root = std::sqrt(disc), in = -bq - root, out = -bq + root;
        if (hi > out) lo = std::max(lo, out);
        else if (hi > in) hi = in;
    }
    if (hi - lo < 1e-3f) return false;
    head = p.from + dir * hi;
    tail = p.from + dir * lo;
    // Shortened towards the head until it spans no more than the cap as seen.
    if (Angle(tail - eye, head - eye) > kTracerMaxAngle) {
        // Bisection: keep is a fraction known to fit, drop one known to be too wide, which the
        // test above proved for 1. Fourteen halvings bring them within 1/16384, and using keep
        // leaves the result under the cap.
        float keep = 0, drop = 1;  // fractions of the streak, head to tail
        for (int i = 0; i < 14; ++i) {
            const float mid = 0.5f * (keep + drop);
            (Angle(head + (tail - head) * mid - eye, head - eye) > kTracerMaxAngle ? drop : keep) = mid;
        }
        tail = head + (tail - head) * keep;
    }
    return Distance(tail, head) > 1e-3f;
}

void Particles::Build(const Vec3& eye, const Vec3& right, const Vec3& up, std::vector<ParticleVertex>& additive,
                      std::vector<ParticleVertex>& blended) const {
    for (const Item& p : items_) {
        const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Half the width, for puffs and streaks alike, since the quads reach this far to each
        // side.
        const float size = p.size0 + (p.size1 - p.size0) * k;
        auto& out = p.additive ? additive : blended;
        if (p.tracer || p.streak) {
            Vec3 a, b;
            float alpha = p.color[3];
            if (p.tracer) {
                if (!TracerSpan(p, eye, a, b)) continue;
                alpha *= 1 - 0.5f * k;
            } else {
                a = p.pos - p.vel * 0.02f;
                b = p.pos;
                alpha *= 1 - k;
            }
            const Vec3 mid = (a + b) * 0.5f;
            // Square to both the streak and the line to the eye, so the flat quad shows its full
            // width.
            Vec3 side = Cross(b - a, eye - mid).Normalized();
            // Widths follow this distance. At 100 m an enemy tracer's 0.018 is raised to 0.18; at
            // 5 m it is held to 0.015. Sparks have only the lower bound.
            const float seen = Distance(eye, mid);
            // Far ones would thin to nothing, near ones swell: a pixel or two.
            side *= p.tracer ? std::clamp(size, seen * kTracerMinHalfAngle, seen * kTracerMaxHalfAngle)
                             : std::max(size, seen * 0.0015f);
            Quad(out, a - side, a + side, b + side, b - side, 1.0f, p.color, alpha);
        } else {
            // Blended puffs start at 0.3 of their strength and ramp up until k = 0.0875, so they
            // do not pop into view; additive ones are brightest at birth.
            const float alpha = p.color[3] * (p.additive ? 1 - k : (1 - k) * std::min(1.0f, k * 8 + 0.3f));
            const Vec3 r = right * size, u = up * size;
            Quad(out, p.pos - r - u, p.pos + r - u, p.pos + r + u, p.pos - r + u, 0.0f, p.color, alpha);
        }
    }
}

}  // namespace tw::render
