#pragma once
// Box colliders: oriented boxes in an object's local space, registered with
// the engine's physics while enabled and active.
#include <cstdint>
#include <string_view>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

enum class Layer : std::uint8_t { Default, Level, Player, Enemy, HitBox };

// A set of layers for ray casts and overlaps.
using LayerMask = std::uint32_t;
constexpr LayerMask MaskOf(Layer layer) { return LayerMask{1} << static_cast<unsigned>(layer); }
constexpr LayerMask operator|(Layer a, Layer b) { return MaskOf(a) | MaskOf(b); }
constexpr LayerMask operator|(LayerMask a, Layer b) { return a | MaskOf(b); }
inline constexpr LayerMask kAllLayers = 0xffffffffu;

std::string_view LayerName(Layer layer);

class BoxCollider final : public Behaviour<BoxCollider> {
public:
    Vec3 center;           // local space
    Vec3 size{1, 1, 1};    // local space, before the object's scale
    bool isTrigger = false;  // triggers are seen by casts, never by the physics step
    Layer layer = Layer::Default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // World-space centre, half extents along the box's own axes, and axes.
    Vec3 WorldCenter() const;
    Vec3 WorldHalfExtents() const;
    Quat WorldRotation() const;
    // Closest point of the box to `p` (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const;
};

}  // namespace tw
