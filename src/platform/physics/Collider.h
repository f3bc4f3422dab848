#pragma once
// Box colliders: oriented boxes in an object's local space, registered with
// the engine's physics while enabled and active.
#include <cstdint>
#include <string_view>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tracked.h"

namespace tw {
namespace physics {
class PhysicsWorld;
}

enum class Layer : std::uint8_t { Default, Level, Player, Enemy, HitBox };

// A set of layers for ray casts and overlaps.
using LayerMask = std::uint32_t;
constexpr LayerMask MaskOf(Layer layer) { return LayerMask{1} << static_cast<unsigned>(layer); }
constexpr LayerMask operator|(Layer a, Layer b) { return MaskOf(a) | MaskOf(b); }
constexpr LayerMask operator|(LayerMask a, Layer b) { return a | MaskOf(b); }
inline constexpr LayerMask kAllLayers = 0xffffffffu;

std::string_view LayerName(Layer layer);

// The physics keeps colliders by layer, with the Level boxes that do not
// move in an index built once; assigning a field below refiles the box.
class BoxCollider final : public Behaviour<BoxCollider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    Tracked<Vec3, BoxCollider> center{this};               // local space
    Tracked<Vec3, BoxCollider> size{this, Vec3{1, 1, 1}};  // local space, before the object's scale
    bool isTrigger = false;  // triggers are seen by casts, never by the physics step
    Tracked<Layer, BoxCollider> layer{this, Layer::Default};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World-space centre, half extents along the box's own axes, and axes.
    Vec3 WorldCenter() const;
    Vec3 WorldHalfExtents() const;
    Quat WorldRotation() const;
    // Closest point of the box to `p` (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const;

private:
    friend class physics::PhysicsWorld;
    friend class Tracked<Vec3, BoxCollider>;
    friend class Tracked<Layer, BoxCollider>;
    void FieldChanged();

    // Where the physics filed it while enabled (nullptr: not filed).
    physics::PhysicsWorld* world_ = nullptr;
    std::uint64_t order_ = 0;  // enable order: ties between hits go to the earlier
    Layer filedLayer_ = Layer::Default;
    bool indexed_ = false;   // in the static index, not in its layer's list
    bool moved_ = false;     // a Level box that moved once stays in the list
};

}  // namespace tw
