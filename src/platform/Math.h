/*
 * Gives the engine plain value types for points, directions and rotations. Angles in degrees
 * become quaternions through AxisAngle, which Euler calls once per axis and LookRotation reaches
 * through Euler; operator* chains rotations and Rotate applies them to vectors. Products are not
 * rescaled, so rounding builds up over long chains until Normalized is called.
 */
#pragma once
// Small vector and rotation types shared by the engine, kits and game.
#include <cmath>

namespace tw {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, without tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec3 Scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // A length of 1e-8 or less yields the zero vector instead of a division by almost zero, so the
    // result is not always of unit length.
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-8f ? *this / len : Vec3{};
    }
};

constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, as swapping the arguments flips the sign: +Z cross +X gives +Y.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Unit quaternion. Euler angles are degrees, applied Z then X then Y
// (yaw about +Y, pitch about +X, roll about +Z); +Z is forward, +Y up.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat Identity() { return {}; }
    static Quat AxisAngle(const Vec3& axis, float degrees) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {std::cos(h), a.x * s, a.y * s, a.z * s};
    }
    static Quat Euler(float pitch, float yaw, float roll = 0) {
        // The rightmost factor acts first, so reordering these changes the result.
        return AxisAngle({0, 1, 0}, yaw) * AxisAngle({1, 0, 0}, pitch) * AxisAngle({0, 0, 1}, roll);
    }
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    // Rotation that turns +Z to face `forward` with +Y kept up where possible.
    static Quat LookRotation(const Vec3& forward) {
        Vec3 f = forward.Normalized();
        float yaw = std::atan2(f.x, f.z) * kRadToDeg;
        // Negated because a positive pitch tips +Z towards -Y: facing {0, 1, 0} gives -90. The
        // clamp keeps asin in its domain when rounding pushes f.y just past 1.
        float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * kRadToDeg;
        return Euler(pitch, yaw, 0);
    }

    Quat operator*(const Quat& q) const {
        return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
    }
    // Equals the inverse only at unit length.
    Quat Conjugate() const { return {w, -x, -y, -z}; }
    // Needs a unit quaternion. For 90 degrees about +Y, {0, 0, 1} gives t = {1.414, 0, 0}, and the
    // sum is {1, 0, 0}.
    Vec3 Rotate(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    Vec3 Forward() const { return Rotate({0, 0, 1}); }
    Vec3 Up() const { return Rotate({0, 1, 0}); }
    Vec3 Right() const { return Rotate({1, 0, 0}); }
    Quat Normalized() const {
        float n = std::sqrt(w * w + x * x + y * y + z * z);
        return n > 1e-8f ? Quat{w / n, x / n, y / n, z / n} : Quat{};
    }
};

}  // namespace tw
