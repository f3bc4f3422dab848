#pragma once
// A public field that tells its owner when it is assigned, so what the owner
// derives from it (a cached world pose, the physics index) is refreshed on
// change instead of recomputed on every read. Reads look like the value's
// (`t.localPosition.x`, `t.localRotation.Up()`, or `->` for anything else);
// writes go through the field as a whole (`t.localPosition = p`), so a
// component written alone (`t.localPosition.x = 1`) does not compile
// rather than leaving the owner stale.
#include <utility>

#include "platform/Math.h"

namespace tw {

namespace detail {
template <class T>
struct TrackedStore {
    T stored;
};

// What reads of a value's members look like; none for other types.
template <class T>
struct TrackedView {
    explicit TrackedView(const T&) {}
};

template <>
struct TrackedView<Vec3> {
    explicit TrackedView(const Vec3& v) : x(v.x), y(v.y), z(v.z), v_(v) {}
    const float& x;
    const float& y;
    const float& z;
    Vec3 Scaled(const Vec3& o) const { return v_.Scaled(o); }
    float Length() const { return v_.Length(); }
    float SqrLength() const { return v_.SqrLength(); }
    Vec3 Normalized() const { return v_.Normalized(); }

private:
    const Vec3& v_;
};

template <>
struct TrackedView<Quat> {
    explicit TrackedView(const Quat& q) : w(q.w), x(q.x), y(q.y), z(q.z), q_(q) {}
    const float& w;
    const float& x;
    const float& y;
    const float& z;
    Quat Conjugate() const { return q_.Conjugate(); }
    Quat Normalized() const { return q_.Normalized(); }
    Vec3 Rotate(const Vec3& v) const { return q_.Rotate(v); }
    Vec3 Forward() const { return q_.Forward(); }
    Vec3 Up() const { return q_.Up(); }
    Vec3 Right() const { return q_.Right(); }

private:
    const Quat& q_;
};
}  // namespace detail

template <class T, class Owner>
class Tracked : private detail::TrackedStore<T>, public detail::TrackedView<T> {
public:
    explicit Tracked(Owner* owner, T value = T{})
        : detail::TrackedStore<T>{std::move(value)}, detail::TrackedView<T>(this->stored), owner_(owner) {}
    // A copy (`auto p = t.localPosition`) is a plain value with no owner;
    // owners copy values, never the link back to themselves.
    Tracked(const Tracked& other)
        : detail::TrackedStore<T>{other.get()}, detail::TrackedView<T>(this->stored), owner_(nullptr) {}
    Tracked& operator=(const Tracked& other) { return *this = other.get(); }
    Tracked& operator=(const T& value) {
        this->stored = value;
        if (owner_) owner_->FieldChanged();
        return *this;
    }

    operator const T&() const { return this->stored; }  // NOLINT: reads as the value
    const T& get() const { return this->stored; }
    const T* operator->() const { return &this->stored; }

    // Arithmetic reads the value, compound assignment writes through the
    // owner: `t.localRotation * q`, `t.localPosition += v`.
    template <class U>
    friend auto operator+(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() + b) { return a.get() + b; }
    template <class U>
    friend auto operator-(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() - b) { return a.get() - b; }
    template <class U>
    friend auto operator*(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() * b) { return a.get() * b; }
    template <class U>
    friend auto operator/(const Tracked& a, const U& b) -> decltype(std::declval<const T&>() / b) { return a.get() / b; }
    template <class U>
    Tracked& operator+=(const U& b) { return *this = get() + b; }
    template <class U>
    Tracked& operator-=(const U& b) { return *this = get() - b; }
    template <class U>
    Tracked& operator*=(const U& b) { return *this = get() * b; }

private:
    Owner* owner_;
};

}  // namespace tw
