#pragma once
// What the renderer draws: shapes with a material on scene objects, and the
// light, sky and fog of the scene. Scenes and kits attach these; game code
// never draws. A shape sits at its object's pose and scale, sized by `size`
// (metres, before the object's scale) around `center`.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

enum class Shape : std::uint8_t { Box, Cylinder, Sphere, Cone };

// How a surface shades; each kind is one batch of draws.
enum class Material : std::uint8_t {
    Plain,     // flat paint
    Ground,    // terrain with a soft pattern, never casts a shadow
    Wall,      // a building's walls with windows
    Concrete,  // towers, bunkers, blocks
    Wood,      // crates and planks
    Sandbag,   // cover rows
    Metal,     // containers, barrels, cranes (shiny)
    Foliage,   // leaves and grass
    Water,     // flat and shiny, never casts a shadow
    Cloth,     // an enemy's uniform
    Skin,      // an enemy's head: face below, helmet above
    Glow,      // unlit: lamps, lit windows
};

class MeshVisual final : public Behaviour<MeshVisual> {
public:
    Shape shape = Shape::Box;
    Material material = Material::Plain;
    Vec3 color{0.7f, 0.7f, 0.7f};
    Vec3 size{1, 1, 1};
    Vec3 center;
    bool castsShadow = true;
};

// The light and air of a scene: the first active one is used.
class SceneLighting final : public Behaviour<SceneLighting> {
public:
    Vec3 skyZenith{0.25f, 0.45f, 0.8f};
    Vec3 skyHorizon{0.7f, 0.8f, 0.9f};
    Vec3 groundAmbient{0.35f, 0.3f, 0.25f};  // light bounced up from the ground
    Vec3 sunDirection{0.4f, -0.8f, 0.45f};   // the way the light travels
    Vec3 sunColor{1.0f, 0.95f, 0.85f};
    float sunIntensity = 1.0f;
    float ambientIntensity = 0.45f;
    Vec3 fogColor{0.7f, 0.8f, 0.9f};
    float fogDistance = 250.0f;  // metres at which the fog is nearly whole
    float exposure = 1.0f;
    float litWindows = 0.0f;  // share of windows lit from inside, 0..1
    // A soft light on the enemies' uniforms and faces from the viewer's
    // side, so a figure in shade or at night still stands apart from what
    // is behind it (linear, like the sun's colour times its intensity).
    Vec3 figureFill{0.05f, 0.05f, 0.05f};
    float cloudCover = 0.3f;  // 0 clear .. 1 overcast
    bool stars = false;
};

}  // namespace tw
