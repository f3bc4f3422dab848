#include "scenes/LevelGeometry.h"

#include "platform/Physics.h"

namespace Scenes {

tw::GameObject& Marker(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                       const tw::Quat& rot) {
    tw::GameObject& o = e.CreateObject(name, &parent);
    o.transform().localPosition = pos;
    o.transform().localRotation = rot;
    return o;
}

tw::GameObject& Solid(tw::Engine& e, tw::GameObject& parent, const std::string& name, const tw::Vec3& pos,
                      const tw::Vec3& size, float yaw) {
    tw::GameObject& o = Marker(e, parent, name, {pos.x, pos.y + size.y * 0.5f, pos.z}, tw::Quat::Euler(0, yaw, 0));
    auto& box = o.AddComponent<tw::BoxCollider>();
    box.size = size;
    box.layer = tw::Layer::Level;
    return o;
}

tw::GameObject& BuildLevelGeometry(tw::Engine& e, tw::GameObject& level, const LevelLayout& layout) {
    tw::GameObject& geometry = e.CreateObject("Geometry", &level);
    const tw::Vec3 extent = layout.boundsMax - layout.boundsMin;
    const tw::Vec3 middle = (layout.boundsMax + layout.boundsMin) * 0.5f;
    Solid(e, geometry, "Ground", {middle.x, -1.0f, middle.z}, {extent.x, 1.0f, extent.z}, 0);
    for (std::size_t i = 0; i < layout.props.size(); ++i) {
        const LayoutProp& p = layout.props[i];
        Solid(e, geometry, p.kind + std::to_string(i), p.position, p.size, p.yaw);
    }
    return geometry;
}

}  // namespace Scenes
