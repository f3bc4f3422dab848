/*
 * Builds the matrices that take a point from an object's own space to the world, to the eye and to
 * GL clip space, and the culling test that goes with them. Affine places objects, LookFrom and
 * Perspective or Ortho multiply into a view-projection, and Frustum reads its planes back out of
 * that product. Products apply the right-hand side first in both matrix types. The two differ in
 * storage: Mat4 is column by column, Affine row by row.
 */
#pragma once
// Matrices for the renderer: column-major 4x4 as GL reads them, and the
// affine 3x4 poses of scene objects.
#include <array>
#include <cmath>

#include "platform/Math.h"

namespace tw::render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Translation, column 3, sits at m[12] to m[14].
    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
    // x, y, z, w after the transform (w not divided).
    std::array<float, 4> Apply(const Vec3& p) const {
        std::array<float, 4> r{};
        for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = at(i, 0) * p.x + at(i, 1) * p.y + at(i, 2) * p.z + at(i, 3);
        return r;
    }
};

// The scene is +Z forward; GL looks down -Z: the view flips forward.
inline Mat4 LookFrom(const Vec3& eye, const Quat& rotation) {
    const Vec3 r = rotation.Right(), u = rotation.Up(), f = rotation.Forward();
    Mat4 v;
    const Vec3 rows[3] = {r, u, -f};
    for (int i = 0; i < 3; ++i) {
        v.at(i, 0) = rows[i].x;
        v.at(i, 1) = rows[i].y;
        v.at(i, 2) = rows[i].z;
        // Moves the eye to the origin. The rows must be unit length and square to each other, so
        // the rotation must be a unit quaternion. A point 5 m ahead comes out at z = -5.
        v.at(i, 3) = -Dot(rows[i], eye);
    }
    return v;
}

inline Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * kDegToRad);
    Mat4 p;
    // The default identity would leave a 1 at (3, 3), which must be 0 here for w to be the
    // distance ahead.
    p.m.fill(0);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // Maps zNear to -1 and zFar to +1 after the division by w. The two must differ, and zNear must
    // be above zero.
    p.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    p.at(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    p.at(3, 2) = -1.0f;
    return p;
}

// n and f are distances ahead of the eye, mapped to -1 and +1. The last row stays the identity's,
// so w is 1 and depth is linear. Each pair of bounds must differ.
inline Mat4 Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2.0f / (r - l);
    o.at(1, 1) = 2.0f / (t - b);
    o.at(2, 2) = -2.0f / (f - n);
    o.at(0, 3) = -(r + l) / (r - l);
    o.at(1, 3) = -(t + b) / (t - b);
    o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

// An affine pose: rows of a 3x4 matrix (rotation-scale, translation in w).
struct Affine {
    std::array<float, 12> r{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    // Scales first, then rotates, then translates: the columns are the rotated axes times their
    // scale. With s.x = 2 the local point (0.5, 0, 0) lands one unit from t along the right axis.
    static Affine Compose(const Vec3& t, const Quat& q, const Vec3& s) {
        const Vec3 ax = q.Right() * s.x, ay = q.Up() * s.y, az = q.Forward() * s.z;
        Affine a;
        a.r = {ax.x, ay.x, az.x, t.x, ax.y, ay.y, az.y, t.y, ax.z, ay.z, az.z, t.z};
        return a;
    }
    Affine operator*(const Affine& o) const {
        Affine a;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Stands in for the fourth row 0 0 0 1 that is not stored: only the last column
                // picks up this pose's own translation.
                float s = (j == 3) ? r[static_cast<std::size_t>(i * 4 + 3)] : 0.0f;
                for (int k = 0; k < 3; ++k) s += r[static_cast<std::size_t>(i * 4 + k)] * o.r[static_cast<std::size_t>(k * 4 + j)];
                a.r[static_cast<std::size_t>(i * 4 + j)] = s;
            }
        }
        return a;
    }
    Vec3 Point(const Vec3& p) const {
        return {r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3], r[4] * p.x + r[5] * p.y + r[6] * p.z + r[7],
                r[8] * p.x + r[9] * p.y + r[10] * p.z + r[11]};
    }
    // Columns 0 to 2 are the scaled axes, 3 the translation.
    Vec3 Column(int j) const { return {r[static_cast<std::size_t>(j)], r[static_cast<std::size_t>(4 + j)], r[static_cast<std::size_t>(8 + j)]}; }
};

// A plane n.p + d >= 0 inside.
struct Plane {
    Vec3 n;
    float d = 0;
};

struct Frustum {
    std::array<Plane, 6> planes;
    // Clip space keeps -w <= x <= w, and likewise y and z, so each plane is the w row plus or
    // minus another row. The planes come out in the space vp takes its points from, here the
    // world.
    static Frustum FromViewProjection(const Mat4& vp) {
        Frustum f;
        auto row = [&](int i) { return std::array<float, 4>{vp.at(i, 0), vp.at(i, 1), vp.at(i, 2), vp.at(i, 3)}; };
        const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const std::array<float, 4> rows[6] = {
            {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},
            {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},
            {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},
            {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},
            {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},
            {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},
        };
        for (int i = 0; i < 6; ++i) {
            const auto& p = rows[i];
            Vec3 n{p[0], p[1], p[2]};
            // Dividing n and d alike leaves the plane in place and makes n.p + d a distance.
            float len = n.Length();
            f.planes[static_cast<std::size_t>(i)] = {n / len, p[3] / len};
        }
        return f;
    }
    // An axis-aligned box (centre, half extents) at least partly inside.
    bool Touches(const Vec3& c, const Vec3& h) const {
        for (const Plane& p : planes) {
            // How far the box extends along the normal. A box is refused only when wholly behind
            // one plane, so one near a corner of the view may pass though unseen; one that is seen
            // is not refused.
            const float reach = std::fabs(p.n.x) * h.x + std::fabs(p.n.y) * h.y + std::fabs(p.n.z) * h.z;
            if (Dot(p.n, c) + p.d < -reach) return false;
        }
        return true;
    }
};

}  // namespace tw::render
