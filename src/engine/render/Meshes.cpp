/*
 * Generates the unit shapes as plain triangle lists with no index buffer, so shared corners are
 * repeated. BuildShape picks a generator; the generators append through Tri where a face is flat,
 * and through Push where the normal differs from corner to corner. Nothing is kept between calls,
 * and the caller owns the returned vector.
 */
#include "engine/render/Meshes.h"

#include <cmath>

namespace tw::render {
namespace {

constexpr float kTau = 6.28318530718f;

void Push(std::vector<float>& v, const Vec3& p, const Vec3& n) {
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Counter-clockwise seen from outside.
void Tri(std::vector<float>& v, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
    Push(v, a, n);
    Push(v, b, n);
    Push(v, c, n);
}

std::vector<float> Box() {
    std::vector<float> v;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float s : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * s;
            const Vec3 u = axes[(a + 1) % 3] * 0.5f;
            // Only w takes the sign s, so u x w points along n on both faces of an axis and the
            // winding stays outward. For a = 0, s = -1: u = (0, 0.5, 0), w = (0, 0, -0.5), cross
            // product along -X.
            const Vec3 w = axes[(a + 2) % 3] * 0.5f * s;
            const Vec3 c = n * 0.5f;
            const Vec3 p0 = c - u - w, p1 = c + u - w, p2 = c + u + w, p3 = c - u + w;
            Tri(v, p0, p1, p2, n);
            Tri(v, p0, p2, p3, n);
        }
    }
    return v;
}

std::vector<float> Cylinder(bool cone) {
    std::vector<float> v;
    constexpr int kSides = 12;
    // The cone's side goes out 0.5 while it drops 1, so the normal square to it rises 0.5 for each
    // 1 outward.
    const float slope = cone ? 0.5f : 0.0f;  // normal tilt of the side
    for (int i = 0; i < kSides; ++i) {
        const float a0 = kTau * static_cast<float>(i) / kSides, a1 = kTau * static_cast<float>(i + 1) / kSides;
        const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const Vec3 b0 = d0 * 0.5f + Vec3{0, -0.5f, 0}, b1 = d1 * 0.5f + Vec3{0, -0.5f, 0};
        const Vec3 t0 = cone ? Vec3{0, 0.5f, 0} : d0 * 0.5f + Vec3{0, 0.5f, 0};
        const Vec3 t1 = cone ? Vec3{0, 0.5f, 0} : d1 * 0.5f + Vec3{0, 0.5f, 0};
        const Vec3 n0 = (d0 + Vec3{0, slope, 0}).Normalized(), n1 = (d1 + Vec3{0, slope, 0}).Normalized();
        // Side, smooth shaded.
        Push(v, b0, n0);
        Push(v, b1, n1);
        Push(v, t1, n1);
        // On a cone t0 and t1 are both the apex: a second side triangle would have no area and
        // there is no top to cap. That gives 6 vertices a side against the cylinder's 12.
        if (!cone) {
            Push(v, b0, n0);
            Push(v, t1, n1);
            Push(v, t0, n0);
            Tri(v, Vec3{0, 0.5f, 0}, t0, t1, {0, 1, 0});
        }
        Tri(v, Vec3{0, -0.5f, 0}, b1, b0, {0, -1, 0});
    }
    return v;
}

std::vector<float> Sphere() {
    std::vector<float> v;
    constexpr int kRings = 6, kSegments = 10;
    auto at = [](int ring, int seg) {
        const float th = 3.14159265f * static_cast<float>(ring) / kRings;
        const float ph = kTau * static_cast<float>(seg) / kSegments;
        return Vec3{std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph)};
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // The unit vector from at() is the normal as it stands and, halved, the position. At
            // the poles one triangle of each pair shrinks to nearly nothing.
            Push(v, a * 0.5f, a);
            Push(v, b * 0.5f, b);
            Push(v, c * 0.5f, c);
            Push(v, a * 0.5f, a);
            Push(v, c * 0.5f, c);
            Push(v, d * 0.5f, d);
        }
    }
    return v;
}

}  // namespace

std::vector<float> BuildShape(Shape shape) {
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Cylinder: return Cylinder(false);
        case Shape::Cone: return Cylinder(true);
        case Shape::Sphere: return Sphere();
    }
    // Reached only by a value outside the four cases.
    return Box();
}

}  // namespace tw::render
