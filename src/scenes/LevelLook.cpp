/*
 * Turns a story's style string into colours, materials, lighting and decoration. LookOf,
 * GroundColor and DressOf are the lookup tables; LightStory, the Dress functions and AddScenery
 * read them and attach components, with Visual and Piece doing the actual building. A style that
 * no table names falls through to the desert values. DressGround and DressProp draw on objects
 * that already exist, DressEnemies recolours finished templates, and AddScenery creates new
 * objects without colliders.
 */
#include "scenes/LevelLook.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/Visual.h"

namespace Scenes {
namespace {

using tw::GameObject;
using tw::Material;
using tw::Shape;
using tw::Vec3;

// t 0 gives a and t 1 gives b. t is not clamped, so callers keep it within that range.
Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a * (1 - t) + b * t; }

// The time of day and air of each setting, by the layout's style.
struct Look {
    // LookOf fills these fields by position, so the declaration order here is the order of the
    // values in each of its returns. Swapping two fields of one type still compiles but changes
    // the look of every setting.
    Vec3 zenith, horizon, fog, sun, sunDir;
    float sunIntensity, ambient, fogDistance, litWindows, clouds, exposure;
    bool stars;
    Vec3 figureFill;
};

// Most colours lean from the story's own skyColor towards a fixed tint, so a layout can still
// shift its setting. The sun directions are not unit length; LightStory normalises them.
Look LookOf(const StoryLayout& s) {
    const Vec3 sky = s.skyColor;
    if (s.style == "container")  // a harbour by moonlight
        return {sky * 0.5f, Mix(sky, {0.16f, 0.2f, 0.3f}, 0.7f), {0.07f, 0.09f, 0.14f}, {0.55f, 0.65f, 0.95f},
                {-0.35f, -0.6f, 0.45f}, 0.55f, 0.55f, 190, 0.5f, 0.15f, 1.35f, true,
                {0.17f, 0.19f, 0.23f}};
    if (s.style == "bunker")  // snow under a cold bright sky
        return {Mix(sky, {0.62f, 0.68f, 0.78f}, 0.6f), Mix(sky, {1, 1, 1}, 0.45f), {0.82f, 0.86f, 0.92f},
                {1.0f, 0.97f, 0.95f}, {0.5f, -0.55f, 0.45f}, 1.0f, 0.55f, 240, 0.0f, 0.55f, 1.0f, false,
                {0.03f, 0.03f, 0.03f}};
    // The one setting that ignores skyColor: dusk is written out in full.
    if (s.style == "tower")  // a city at dusk
        return {{0.18f, 0.22f, 0.42f}, {0.98f, 0.62f, 0.42f}, {0.72f, 0.52f, 0.46f}, {1.0f, 0.62f, 0.36f},
                {0.75f, -0.25f, 0.35f}, 1.0f, 0.5f, 330, 0.35f, 0.35f, 1.1f, false,
                {0.0f, 0.0f, 0.0f}};
    if (s.style == "hut")  // humid jungle haze
        return {Mix(sky, {0.3f, 0.5f, 0.7f}, 0.5f), Mix(sky, {0.85f, 0.9f, 0.85f}, 0.3f), {0.58f, 0.68f, 0.6f},
                {1.0f, 0.95f, 0.8f}, {0.25f, -0.9f, 0.3f}, 0.95f, 0.5f, 150, 0.0f, 0.6f, 1.0f, false,
                {0.06f, 0.06f, 0.05f}};
    // A desert town at noon.
    return {Mix(sky, {0.12f, 0.38f, 0.8f}, 0.6f), Mix(sky, {0.97f, 0.88f, 0.7f}, 0.55f), {0.88f, 0.82f, 0.7f},
            {1.0f, 0.93f, 0.8f}, {0.35f, -0.8f, 0.5f}, 1.15f, 0.45f, 380, 0.0f, 0.1f, 1.0f, false,
                {0.04f, 0.04f, 0.035f}};
}

// Used for the level's ground, the far slabs around it and the ambient light, so the playable
// ground and its surroundings meet without a change of colour.
Vec3 GroundColor(const StoryLayout& s) {
    if (s.style == "bunker") return Mix(s.groundColor, {0.9f, 0.93f, 0.97f}, 0.65f);  // snow
    return s.groundColor;
}

// What each kind of enemy wears in a setting: uniform and trousers, by
// kind (rifleman, heavy, marksman). Dark against sand and snow, near
// black against the dusk city's dim asphalt; pale overalls on the dark
// quay at night; dark fatigues on the jungle's mid-toned green.
struct Dress {
    Vec3 uniform, trousers;
};
// Filled by position in DressOf: rifleman, heavy, marksman, each as uniform and then trousers.
struct StoryDress {
    Dress rifleman, heavy, marksman;
};

StoryDress DressOf(const StoryLayout& s) {
    if (s.style == "container")
        return {{{0.66f, 0.68f, 0.7f}, {0.54f, 0.56f, 0.6f}},
                {{0.6f, 0.62f, 0.66f}, {0.5f, 0.52f, 0.56f}},
                {{0.7f, 0.64f, 0.52f}, {0.56f, 0.52f, 0.44f}}};
    if (s.style == "tower")  // near black: silhouettes against the dusk
        return {{{0.08f, 0.085f, 0.1f}, {0.06f, 0.06f, 0.07f}},
                {{0.06f, 0.06f, 0.065f}, {0.05f, 0.05f, 0.055f}},
                {{0.11f, 0.095f, 0.08f}, {0.075f, 0.065f, 0.055f}}};
    if (s.style == "bunker")
        return {{{0.28f, 0.32f, 0.2f}, {0.22f, 0.25f, 0.17f}},
                {{0.2f, 0.21f, 0.23f}, {0.14f, 0.15f, 0.16f}},
                {{0.38f, 0.33f, 0.24f}, {0.3f, 0.26f, 0.19f}}};
    if (s.style == "hut")  // dark fatigues: the green ground is mid-toned
        return {{{0.16f, 0.15f, 0.12f}, {0.12f, 0.11f, 0.09f}},
                {{0.12f, 0.13f, 0.14f}, {0.09f, 0.1f, 0.1f}},
                {{0.22f, 0.18f, 0.13f}, {0.16f, 0.13f, 0.1f}}};
    return {{{0.33f, 0.38f, 0.22f}, {0.27f, 0.3f, 0.2f}},
            {{0.2f, 0.21f, 0.23f}, {0.14f, 0.15f, 0.16f}},
            {{0.42f, 0.34f, 0.22f}, {0.33f, 0.27f, 0.18f}}};
}

// Adds a new MeshVisual at each call, so call it once per object. center shifts the mesh from the
// object's origin: half the height there stands a shape on its origin, while the default keeps it
// centred, as the level's box colliders are. The reference lets a caller change further fields,
// such as castsShadow.
tw::MeshVisual& Visual(GameObject& o, Shape shape, Material material, const Vec3& color, const Vec3& size,
                       const Vec3& center = {}) {
    auto& v = o.AddComponent<tw::MeshVisual>();
    v.shape = shape;
    v.material = material;
    v.color = color;
    v.size = size;
    v.center = center;
    return v;
}

// A visual-only object under `parent`.
GameObject& Piece(tw::Engine& e, GameObject& parent, const char* name, const Vec3& pos, float yaw = 0) {
    // pos is relative to the parent, so a crown or a boom turns and moves with its trunk or crane.
    GameObject& o = e.CreateObject(name, &parent);
    o.transform().localPosition = pos;
    o.transform().localRotation = tw::Quat::Euler(0, yaw, 0);
    return o;
}

}  // namespace

void LightStory(GameObject& root, const StoryLayout& story) {
    const Look l = LookOf(story);
    auto& s = root.AddComponent<tw::SceneLighting>();
    s.skyZenith = l.zenith;
    s.skyHorizon = l.horizon;
    s.fogColor = l.fog;
    // Light from below takes the ground's colour, dimmed to 60 percent, so snow brightens
    // undersides more than asphalt does.
    s.groundAmbient = GroundColor(story) * 0.6f;
    s.sunColor = l.sun;
    s.sunDirection = l.sunDir.Normalized();
    s.sunIntensity = l.sunIntensity;
    // The table's ambient values are scaled here for all settings alike: 0.55 becomes 0.88.
    s.ambientIntensity = l.ambient * 1.6f;
    s.fogDistance = l.fogDistance;
    s.litWindows = l.litWindows;
    s.cloudCover = l.clouds;
    s.exposure = l.exposure;
    s.stars = l.stars;
    s.figureFill = l.figureFill;
}

// The ground receives the level's look but casts no shadow, as do the far slabs in AddScenery.
void DressGround(GameObject& ground, const Vec3& size, const StoryLayout& story) {
    Visual(ground, Shape::Box, Material::Ground, GroundColor(story), size).castsShadow = false;
}

// The box is drawn at the object's centre with the given size, so it matches the collider as long
// as the caller passes the collider's size.
void DressProp(GameObject& prop, const std::string& kind, const Vec3& size, const StoryLayout& story, int index) {
    const std::string& style = story.style;
    // A small brightness change by index, so neighbouring props differ without any random state.
    // Indices 0 to 4 give 0.9, 0.95, 1.0, 0.925 and 0.975, and then the pattern repeats.
    const float shade = 0.9f + 0.1f * static_cast<float>((index * 37) % 5) / 4.0f;
    if (kind == "building") {
        const Material m = style == "hut" ? Material::Wood : (style == "bunker" ? Material::Concrete : Material::Wall);
        Visual(prop, Shape::Box, m, story.buildingColor * shade, size);
    } else if (kind == "tower") {
        Visual(prop, Shape::Box, Material::Concrete, story.buildingColor * 0.8f, size);
    } else if (kind == "crate") {
        if (style == "container") {
            static const Vec3 kPaint[] = {{0.6f, 0.16f, 0.12f}, {0.15f, 0.3f, 0.55f}, {0.2f, 0.45f, 0.25f},
                                          {0.75f, 0.55f, 0.15f}};
            // The paint cycles by index, which must not be negative.
            Visual(prop, Shape::Box, Material::Metal, kPaint[index % 4], size);
        } else {
            Visual(prop, Shape::Box, Material::Wood, Vec3{0.55f, 0.4f, 0.24f} * shade, size);
        }
    } else if (kind == "cover") {
        if (style == "container" || style == "tower")
            Visual(prop, Shape::Box, Material::Concrete, {0.62f, 0.62f, 0.6f}, size);
        else
            Visual(prop, Shape::Box, Material::Sandbag, Mix(story.groundColor, {0.7f, 0.62f, 0.45f}, 0.6f), size);
    } else {
        // An unknown kind still gets a visible box, so its collider is never an invisible wall.
        Visual(prop, Shape::Box, Material::Plain, story.buildingColor, size);
    }
}

// Works on the direct children of templates, so the templates must be built first. The kind is
// read from the object's name, and a name other than Heavy or Marksman is dressed as a rifleman.
void DressEnemies(GameObject& templates, const StoryLayout& story) {
    const StoryDress d = DressOf(story);
    for (const auto& figure : templates.children()) {
        const std::string& kind = figure->name();
        const Dress& dress = kind == "Heavy" ? d.heavy : (kind == "Marksman" ? d.marksman : d.rifleman);
        for (const char* part : {"Spine", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
            GameObject* limb = figure->FindChild(part);
            auto* look = limb ? limb->GetComponent<tw::MeshVisual>() : nullptr;
            // A figure without this part, or a part without a mesh, keeps what it has.
            if (!look) continue;
            // The part's name decides: LeftLeg and RightLeg contain "Leg" and get trousers, the
            // spine and arms get the uniform.
            const bool leg = std::string_view(part).find("Leg") != std::string_view::npos;
            look->color = leg ? dress.trousers : dress.uniform;
        }
    }
}

void AddScenery(tw::Engine& e, GameObject& level, const LevelLayout& layout, const StoryLayout& story,
                int levelIndex) {
    // The seed depends on the level index and the length of the style name, so rebuilding a level
    // starts from the same sequence. Level 1 of "tower" gives 1000 + 7919 + 5 = 8924.
    std::minstd_rand rng(static_cast<unsigned>(1000 + levelIndex * 7919 + static_cast<int>(story.style.size())));
    // Maps the next number to lo..hi, both ends included. Each call advances the shared sequence,
    // so adding, removing or moving a call changes the scenery placed after it.
    auto rnd = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
    };
    GameObject& scenery = e.CreateObject("Scenery", &level);
    const Vec3 lo = layout.boundsMin, hi = layout.boundsMax;
    const Vec3 mid = (lo + hi) * 0.5f;
    // Half of the longer side, the base radius of the ring: a level 100 by 60 gives 50.
    const float half = std::max(hi.x - lo.x, hi.z - lo.z) * 0.5f;
    const Vec3 ground = GroundColor(story);
    const std::string& style = story.style;

    // Ground to the horizon: four slabs around the level's own ground, so
    // no pixel is covered twice.
    const float reach = 600;
    const float spanX = hi.x - lo.x, spanZ = hi.z - lo.z;
    // Centred at y -0.5 and 1 thick, the slabs have their tops at y 0, flush with the level's
    // ground. The first two run the full width including the corners, and the other two fill just
    // the level's own depth, so none overlap. A level 100 wide gets long slabs of 1300.
    const struct {
        Vec3 at, size;
    } slabs[4] = {
        {{mid.x, -0.5f, hi.z + reach * 0.5f}, {spanX + 2 * reach, 1, reach}},
        {{mid.x, -0.5f, lo.z - reach * 0.5f}, {spanX + 2 * reach, 1, reach}},
        {{hi.x + reach * 0.5f, -0.5f, mid.z}, {reach, 1, spanZ}},
        {{lo.x - reach * 0.5f, -0.5f, mid.z}, {reach, 1, spanZ}},
    };
    for (const auto& slab : slabs) {
        Visual(Piece(e, scenery, "FarGround", slab.at), Shape::Box, Material::Ground, ground, slab.size).castsShadow =
            false;
    }
    if (style == "container") {
        // The water's top is at y 0.05, just above the far slab it covers, and its near edge falls
        // at hi.z + 10. The quay wall is centred on that edge and rises to 0.1, which hides the
        // seam.
        GameObject& sea = Piece(e, scenery, "Sea", {mid.x, -0.45f, hi.z + 260});
        Visual(sea, Shape::Box, Material::Water, {0.05f, 0.12f, 0.2f}, {1200, 1, 500}).castsShadow = false;
        GameObject& quay = Piece(e, scenery, "Quay", {mid.x, -0.2f, hi.z + 10});
        Visual(quay, Shape::Box, Material::Concrete, {0.4f, 0.4f, 0.42f}, {half * 2 + 40, 0.6f, 1.2f});
    }

    // A ring of scenery just past the bounds, so the level sits in a place;
    // a piece that would reach into the playable ground (at its corners,
    // beyond the ring's radius) is left out, so it never hides an enemy.
    auto intrudes = [&](const Vec3& at, float extent) {
        // Distance from the point to the bounds rectangle, zero along an axis where the point is
        // within it, compared squared to avoid a root. With bounds of -50..50, a point at (60, 53)
        // has dx 10 and dz 3; 109 is below 11 squared, so a piece of extent 11 intrudes.
        const float dx = std::max({lo.x - at.x, 0.0f, at.x - hi.x}), dz = std::max({lo.z - at.z, 0.0f, at.z - hi.z});
        return dx * dx + dz * dz < extent * extent;
    };
    // The number of tries, not of pieces, since a try may be skipped below.
    const int count = style == "hut" ? 70 : 42;
    for (int i = 0; i < count; ++i) {
        const float a = rnd(0, 6.2831853f);
        // A circle of this radius can cut a square level's corners: with half 50 and r 58, a
        // diagonal direction lands at about (41, 41), inside the bounds. Hence the intrudes tests.
        const float r = half + rnd(8, 55);
        const Vec3 at{mid.x + std::sin(a) * r, 0, mid.z + std::cos(a) * r};
        if (style == "container" && at.z > hi.z + 4) continue;  // the sea side stays open
        const float yaw = rnd(0, 90);
        if (style == "hut") {  // jungle trees
            const float h = rnd(6, 14);
            // The crown is at most 8 wide, so 4.5 covers its half width with a little to spare.
            if (intrudes(at, 4.5f)) continue;
            GameObject& tree = Piece(e, scenery, "Tree", at, yaw);
            Visual(tree, Shape::Cylinder, Material::Wood, {0.35f, 0.26f, 0.17f}, {0.5f, h, 0.5f}, {0, h * 0.5f, 0});
            GameObject& crown = Piece(e, tree, "Crown", {0, h, 0});
            Visual(crown, Shape::Sphere, Material::Foliage, Vec3{0.18f, 0.36f, 0.14f} * rnd(0.8f, 1.2f),
                   {rnd(5, 8), rnd(4, 6), rnd(5, 8)});
        } else if (style == "bunker") {  // pines and rock
            // One try in three is a mountain, set farther out; the others are pines.
            if (i % 3 == 0) {
                const float s = rnd(25, 60);
                GameObject& rock = Piece(e, scenery, "Mountain", {at.x * 1.6f, 0, at.z * 1.6f}, yaw);
                Visual(rock, Shape::Cone, Material::Concrete, {0.55f, 0.57f, 0.6f}, {s * 2.2f, s, s * 2.2f},
                       {0, s * 0.5f, 0});
                GameObject& cap = Piece(e, rock, "Snow", {0, s * 0.72f, 0});
                Visual(cap, Shape::Cone, Material::Plain, {0.93f, 0.95f, 0.98f}, {s * 0.9f, s * 0.56f, s * 0.9f});
            } else {
                const float h = rnd(5, 10);
                // The needles are 0.45 h wide, so a quarter of h clears their half width.
                if (intrudes(at, h * 0.25f)) continue;
                GameObject& pine = Piece(e, scenery, "Pine", at, yaw);
                Visual(pine, Shape::Cylinder, Material::Wood, {0.3f, 0.22f, 0.15f}, {0.4f, h * 0.4f, 0.4f},
                       {0, h * 0.2f, 0});
                // The cone overlaps the trunk so no gap shows: for h 10 the trunk ends at 4 and
                // the needles run from 1.5 to 9.5.
                Visual(Piece(e, pine, "Needles", {0, h * 0.55f, 0}), Shape::Cone, Material::Foliage,
                       {0.14f, 0.26f, 0.18f}, {h * 0.45f, h * 0.8f, h * 0.45f});
            }
        } else if (style == "tower") {  // the skyline
            const float h = rnd(18, 70), w = rnd(10, 22);
            const Vec3 where{at.x * 1.15f, 0, at.z * 1.15f};
            const float shade = rnd(0.6f, 1.0f), depth = rnd(10, 22);
            // 0.71 of the longer side is just over half the diagonal of a square, so the test
            // holds at whatever angle the tower stands: for 22 by 22, 15.6.
            if (intrudes(where, 0.71f * std::max(w, depth))) continue;
            // A yaw of 0 to 90 snaps to one of the two ends, 30 to 0 and 60 to 90, which keeps the
            // blocks on a street grid.
            GameObject& b = Piece(e, scenery, "Skyline", where, std::round(yaw / 90) * 90);
            Visual(b, Shape::Box, Material::Wall, story.buildingColor * shade, {w, h, depth}, {0, h * 0.5f, 0});
        } else if (style == "container") {  // cranes and stacked boxes
            if (i % 6 == 0) {
                // The boom is 34 long and centred 6 ahead, so it reaches 23 from the crane's foot.
                if (intrudes(at, 24)) continue;
                GameObject& crane = Piece(e, scenery, "Crane", at, yaw);
                const Vec3 paint{0.75f, 0.5f, 0.12f};
                for (float x : {-4.0f, 4.0f})
                    Visual(Piece(e, crane, "Leg", {x, 0, 0}), Shape::Box, Material::Metal, paint, {0.8f, 24, 0.8f},
                           {0, 12, 0});
                Visual(Piece(e, crane, "Boom", {0, 24, 6}), Shape::Box, Material::Metal, paint, {1.4f, 1.6f, 34});
            } else {
                static const Vec3 kPaint[] = {{0.55f, 0.15f, 0.12f}, {0.14f, 0.28f, 0.5f}, {0.2f, 0.42f, 0.24f},
                                              {0.7f, 0.5f, 0.14f}, {0.5f, 0.5f, 0.52f}};
                // One to three boxes, since the cast drops the fraction; a fourth appears only if
                // the draw lands on its upper end.
                const int stack = 1 + static_cast<int>(rnd(0, 3));
                // Half the diagonal of a 2.5 by 12 container is about 6.13.
                if (intrudes(at, 6.3f)) continue;
                GameObject& pile = Piece(e, scenery, "Containers", at, std::round(yaw / 90) * 90);
                // Each box is raised by its own height of 2.6, so they sit flush, and i + k gives
                // adjoining boxes different paint.
                for (int k = 0; k < stack; ++k)
                    Visual(Piece(e, pile, "Container", {0, 2.6f * static_cast<float>(k), 0}), Shape::Box,
                           Material::Metal, kPaint[(i + k) % 5], {2.5f, 2.6f, 12}, {0, 1.3f, 0});
            }
        } else {  // desert: low houses, palms, dunes
            if (i % 3 == 0) {
                const float s = rnd(6, 14);
                // The dune is 4 s long, so 2 s is its half length. Its centre lies at ground
                // level, leaving the upper half as a low mound.
                if (intrudes({at.x * 1.3f, 0, at.z * 1.3f}, s * 2)) continue;
                Visual(Piece(e, scenery, "Dune", {at.x * 1.3f, 0, at.z * 1.3f}, yaw), Shape::Sphere, Material::Ground,
                       ground * 1.05f, {s * 4, s * 0.7f, s * 2.5f});
            } else if (i % 3 == 1) {
                const float h = rnd(4, 8);
                // The largest house, 12 by 10, has a half diagonal of about 7.8.
                if (intrudes(at, 8.5f)) continue;
                GameObject& house = Piece(e, scenery, "House", at, std::round(yaw / 90) * 90);
                Visual(house, Shape::Box, Material::Wall, story.buildingColor * rnd(0.85f, 1.05f),
                       {rnd(6, 12), h, rnd(6, 10)}, {0, h * 0.5f, 0});
            } else {
                const float h = rnd(6, 9);
                // The fronds are 4.5 wide, so they reach 2.25 from the trunk.
                if (intrudes(at, 2.5f)) continue;
                GameObject& palm = Piece(e, scenery, "Palm", at, yaw);
                Visual(palm, Shape::Cylinder, Material::Wood, {0.5f, 0.4f, 0.28f}, {0.35f, h, 0.35f}, {0, h * 0.5f, 0});
                Visual(Piece(e, palm, "Fronds", {0, h, 0}), Shape::Sphere, Material::Foliage, {0.3f, 0.42f, 0.16f},
                       {4.5f, 1.2f, 4.5f});
            }
        }
    }
}

}  // namespace Scenes
