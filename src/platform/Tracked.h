#pragma once
// A public field that tells its owner when it is assigned, so what the owner
// derives from it (a cached world pose, the physics index) is refreshed on
// change instead of recomputed on every read. Reads convert to the value.
#include <utility>

namespace tw {

template <class T, class Owner>
class Tracked {
public:
    explicit Tracked(Owner* owner, T value = T{}) : value_(std::move(value)), owner_(owner) {}
    // Owners copy values, never the link back to themselves.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(const T& value) {
        value_ = value;
        owner_->FieldChanged();
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads as the value
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
    Owner* owner_;
};

}  // namespace tw
