/*
 * Turns a layout into boxes with colliders. Marker makes a posed empty child, Solid builds on it
 * to stand a collider box on the ground, and BuildLevelGeometry calls Solid for the ground and
 * then for the props. Looks are added on top when a story is given, so a null story yields
 * colliders without visuals.
 */
#include "scenes/LevelGeometry.h"

#include "platform/ObjectNames.h"
#include "platform/Physics.h"
#include "scenes/LevelLook.h"

namespace Scenes {

tw::GameObject& Marker(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                       const tw::Quat& rot) {
    tw::GameObject& o = e.CreateObject(name, &parent);
    o.transform().localPosition = pos;
    o.transform().localRotation = rot;
    return o;
}

// pos is the middle of the box's bottom face, so the centre is raised by half the height: size.y 3
// at pos.y 0 gives 1.5.
tw::GameObject& Solid(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                      const tw::Vec3& size, float yaw) {
    tw::GameObject& o = Marker(e, parent, name, {pos.x, pos.y + size.y * 0.5f, pos.z}, tw::Quat::Euler(0, yaw, 0));
    auto& box = o.AddComponent<tw::BoxCollider>();
    box.size = size;
    box.layer = tw::Layer::Level;
    return o;
}

tw::GameObject& BuildLevelGeometry(tw::Engine& e, tw::GameObject& level, const LevelLayout& layout,
                                   const StoryLayout* story, int levelIndex) {
    tw::GameObject& geometry = e.CreateObject(tw::names::kGeometry, &level);
    const tw::Vec3 extent = layout.boundsMax - layout.boundsMin;
    const tw::Vec3 middle = (layout.boundsMax + layout.boundsMin) * 0.5f;
    const tw::Vec3 groundSize{extent.x, 1.0f, extent.z};
    // One unit thick from y -1, so the walkable top lies at y 0.
    tw::GameObject& ground = Solid(e, geometry, tw::names::kGround, {middle.x, -1.0f, middle.z}, groundSize, 0);
    if (story) DressGround(ground, groundSize, *story);
    for (std::size_t i = 0; i < layout.props.size(); ++i) {
        const LayoutProp& p = layout.props[i];
        // The index keeps props of one kind apart by name.
        tw::GameObject& prop = Solid(e, geometry, p.kind + std::to_string(i), p.position, p.size, p.yaw);
        if (story) DressProp(prop, p.kind, p.size, *story, static_cast<int>(i));
    }
    if (story) AddScenery(e, level, layout, *story, levelIndex);
    return geometry;
}

}  // namespace Scenes
