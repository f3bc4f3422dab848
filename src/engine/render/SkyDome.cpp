/*
 * Computes the sky's triangles on the CPU: a fixed shell of unit directions, and eye-facing quads
 * appended to two caller-owned vertex lists. The shell, stars and clouds get their directions from
 * one helper that takes elevation and azimuth in radians, with y up. The random generator restarts
 * from the same seed on each call, so stars and clouds hold their places around the eye from one
 * call to the next.
 */
#include "engine/render/SkyDome.h"

#include <cmath>
#include <random>

namespace tw::render {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 Dir(float elevation, float azimuth) {
    return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth)};
}

// A quad facing the eye at `centre`, `w` by `h` across.
void Sprite(std::vector<ParticleVertex>& out, const Vec3& eye, const Vec3& centre, float w, float h, const Vec3& colour,
            float alpha) {
    const Vec3 f = (centre - eye).Normalized();
    Vec3 right = Cross({0, 1, 0}, f).Normalized();
    // Straight up or down, the cross product has no length to give a direction, so the x axis
    // serves as right.
    if (right.SqrLength() < 0.5f) right = {1, 0, 0};
    const Vec3 up = Cross(f, right);
    // The sizes work as half extents, since the corners lie at plus and minus each: w = 2 spans 4
    // units.
    const Vec3 r = right * w, u = up * h;
    const Vec3 p[4] = {centre - r - u, centre + r - u, centre + r + u, centre - r + u};
    const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        out.push_back({{p[i].x, p[i].y, p[i].z}, {uv[i][0], uv[i][1], 0}, {colour.x, colour.y, colour.z, alpha}});
    }
}

}  // namespace

std::vector<float> BuildDome() {
    std::vector<float> v;
    constexpr int kRings = 12, kSegments = 24;
    // From just below the horizon (the ground hides the rest) up to the
    // zenith, denser near the horizon.
    auto elevation = [](int ring) {
        const float t = static_cast<float>(ring) / kRings;
        // Squaring t crowds the rings low: the first step rises about 0.011 radians, the last
        // about 0.26.
        return -0.06f + (kPi * 0.5f + 0.06f) * t * t;
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / kSegments, a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
            const Vec3 p00 = Dir(elevation(r), a0), p01 = Dir(elevation(r), a1);
            const Vec3 p10 = Dir(elevation(r + 1), a0), p11 = Dir(elevation(r + 1), a1);
            for (const Vec3& p : {p00, p10, p11, p00, p11, p01}) v.insert(v.end(), {p.x, p.y, p.z});
        }
    }
    return v;
}

void BuildSkySprites(const SceneLighting& look, const Vec3& eye, float radius, std::vector<ParticleVertex>& additive,
                     std::vector<ParticleVertex>& blended) {
    const Vec3 toSun = -look.sunDirection.Normalized();
    const Vec3 sun = look.sunColor * look.sunIntensity;
    // The sun is drawn until it is about 5.7 degrees below the horizon, so its wide glow outlasts
    // the sunset.
    if (toSun.y > -0.1f) {
        Sprite(additive, eye, eye + toSun * radius, radius * 0.35f, radius * 0.35f, sun * 0.35f, 0.6f);
        Sprite(additive, eye, eye + toSun * radius, radius * 0.03f, radius * 0.03f, sun, 1.0f);
    }
    std::minstd_rand rng(77);
    auto rnd = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
    };
    if (look.stars) {
        for (int i = 0; i < 260; ++i) {
            const Vec3 d = Dir(rnd(0.12f, 1.5f), rnd(0, 2 * kPi));
            const float b = rnd(0.4f, 1.0f);
            Sprite(additive, eye, eye + d * radius, radius * 0.0022f, radius * 0.0022f, {b, b, b * 1.05f}, 1.0f);
        }
    }
    // Truncated: a cover of 0.5 gives 20 clouds, 0.02 gives none. Each star takes three random
    // draws, so switching stars on or off also moves the clouds.
    const int clouds = static_cast<int>(look.cloudCover * 40.0f);
    const Vec3 lit = look.skyHorizon * 0.6f + look.sunColor * 0.45f;
    for (int i = 0; i < clouds; ++i) {
        const Vec3 d = Dir(rnd(0.06f, 0.5f), rnd(0, 2 * kPi));
        const float w = radius * rnd(0.12f, 0.3f);
        Sprite(blended, eye, eye + d * radius, w, w * rnd(0.15f, 0.3f), lit * rnd(0.9f, 1.1f), rnd(0.35f, 0.7f));
    }
}

}  // namespace tw::render
