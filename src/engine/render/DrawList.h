#pragma once
// One frame's shapes, gathered from the scene graph: an instance record per
// visual, with its world bounds for culling and its batch key.
#include <cstdint>
#include <vector>

#include "engine/render/RenderMath.h"
#include "platform/Visual.h"

namespace tw::render {

// What the instanced shaders read per instance (20 floats).
struct InstanceData {
    float rows[12];
    float color[4];
    float scale[4];  // world size along each local axis; w: a per-object seed
};

struct DrawItem {
    InstanceData data;
    Vec3 boundsCenter;
    Vec3 boundsHalf;
    Shape shape = Shape::Box;
    Material material = Material::Plain;
    bool castsShadow = true;
    // Under an object that runs every frame (a figure, a thrown grenade):
    // its shadow is drawn each frame, not kept in the level's map.
    bool moving = false;
    std::uint64_t id = 0;  // the visual's, to tell a moved piece of the level
};

// Where a visual is drawn: its object's world pose as the engine keeps it
// (position, rotation and a per-axis scale, as colliders use it), then its
// own centre and size, so a visual and a collider of the same centre and
// size cover the same box.
inline Affine VisualPose(const Transform& t, const MeshVisual& v) {
    Vec3 position, scale;
    Quat rotation;
    t.GetWorldPose(position, rotation, scale);
    return Affine::Compose(position + rotation.Rotate(v.center.Scaled(scale)), rotation, v.size.Scaled(scale));
}

inline DrawItem MakeItem(const Affine& model, const Vec3& color, Shape shape, Material material, bool casts,
                         float seed) {
    DrawItem it;
    for (int i = 0; i < 12; ++i) it.data.rows[i] = model.r[static_cast<std::size_t>(i)];
    it.data.color[0] = color.x;
    it.data.color[1] = color.y;
    it.data.color[2] = color.z;
    it.data.color[3] = 1;
    const Vec3 cx = model.Column(0), cy = model.Column(1), cz = model.Column(2);
    it.data.scale[0] = cx.Length();
    it.data.scale[1] = cy.Length();
    it.data.scale[2] = cz.Length();
    it.data.scale[3] = seed;
    it.boundsCenter = model.Column(3);
    it.boundsHalf = {0.5f * (std::fabs(cx.x) + std::fabs(cy.x) + std::fabs(cz.x)),
                     0.5f * (std::fabs(cx.y) + std::fabs(cy.y) + std::fabs(cz.y)),
                     0.5f * (std::fabs(cx.z) + std::fabs(cy.z) + std::fabs(cz.z))};
    it.shape = shape;
    it.material = material;
    it.castsShadow = casts;
    return it;
}

}  // namespace tw::render
