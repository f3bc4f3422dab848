#pragma once
// A dynamic body: gravity and velocity integrated by the physics step,
// resolved against non-trigger Level boxes. Its collision shape is the
// BoxCollider on the same object (a 1 m box when there is none).
#include <cstdint>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotation = 1u << 3,
    FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
    FreezeAll = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

class Rigidbody final : public Behaviour<Rigidbody> {
public:
    bool useGravity = false;
    bool isKinematic = false;  // moved only by code, never by the step
    Vec3 velocity;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Set by the step: resting on a Level box this frame.
    bool grounded = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves by `delta` this frame, blocked by Level boxes and by the
    // position constraints (what a character controller does).
    void Move(const Vec3& delta);
};

}  // namespace tw
