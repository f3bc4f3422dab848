/*
 * Checks casts, overlaps and body movement against boxes placed by hand, so each expected distance
 * follows from a centre and half a size. The queries are not told which engine to use; each test
 * has just one alive and asks about its boxes. Level boxes are found through an index and the
 * others through lists of moving boxes, so many tests mix layers or change a box between two
 * casts. Such changes must show at once, while destroying an object and falling are checked only
 * after frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace {

using tw::BoxCollider;
using tw::Layer;
using tw::Vec3;

class PhysicsTest : public ::testing::Test {
protected:
    // Declared before the engine, which keeps a pointer to it and so must be destroyed first.
    tw::MemoryPrefs prefs;
    tw::Engine engine{{.prefs = &prefs, .seed = 1}};

    // Size is the full extent, not half: a 2 m box at z = 5 has its near face at 4. The collider
    // is returned so that a test can change it later.
    BoxCollider& Box(const char* name, Vec3 pos, Vec3 size, Layer layer, tw::Quat rot = {}) {
        auto& o = engine.CreateObject(name);
        o.transform().localPosition = pos;
        o.transform().localRotation = rot;
        auto& b = o.AddComponent<BoxCollider>();
        b.size = size;
        b.layer = layer;
        return b;
    }
};

TEST_F(PhysicsTest, RaycastFindsNearestBoxOnMaskedLayers) {
    Box("Far", {0, 0, 10}, {2, 2, 2}, Layer::Level);
    Box("Near", {0, 0, 5}, {2, 2, 2}, Layer::HitBox);
    Box("Behind", {0, 0, -5}, {2, 2, 2}, Layer::Level);

    struct Case {
        tw::LayerMask mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // The expected distances are near faces: 5 - 1 = 4 and 10 - 1 = 9. The last row stops at 3.5,
    // half a metre short of the nearer box.
    const Case cases[] = {
        {tw::kAllLayers, 100, "Near", 4},
        {tw::MaskOf(Layer::Level), 100, "Far", 9},
        {tw::MaskOf(Layer::Enemy), 100, nullptr, 0},
        {tw::kAllLayers, 3.5f, nullptr, 0},
    };
    for (const auto& c : cases) {
        tw::RaycastHit hit;
        // The direction has length 2, yet distances come back in metres: 4 for the near box, not
        // 2.
        bool found = tw::Physics::Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        // After a miss there is nothing in hit to compare.
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        // The normal points back at the ray. As the ray starts at the origin and runs along +Z,
        // the z of the point equals the distance.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4);
    }
}

TEST_F(PhysicsTest, RaycastUsesRotationAndScaleOfTheBox) {
    // A thin slab turned 90 degrees about Y faces the ray edge-on along Z.
    auto& slab = Box("Slab", {0, 0, 10}, {4, 4, 0.2f}, Layer::Level, tw::Quat::Euler(0, 90));
    tw::RaycastHit hit;
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3);  // its 4 m side now lies along Z
    // Off to the side by 1.5 m: unrotated it would be hit, rotated it is 0.1 m thick.
    EXPECT_FALSE(tw::Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));

    // Scale acts on the box's own axes before the turn, so stretching its Z widens it along world
    // X. Its own X is untouched, which leaves the near face at 8.
    slab.transform().localScale = {1, 1, 20};  // 0.2 x 20 = 4 m wide along X again
    ASSERT_TRUE(tw::Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3);
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    auto& a = Box("A", {0, 0, 5}, {1, 1, 1}, Layer::Level);
    auto& b = Box("B", {0, 0, 7}, {1, 1, 1}, Layer::Level);
    auto& c = Box("C", {0, 0, 9}, {1, 1, 1}, Layer::Level);
    // Three ways of leaving the world: the object switched off, the collider alone switched off,
    // and the object destroyed, which is given a frame to take effect.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    engine.Destroy(c.gameObject());
    engine.RunFrames(1);
    tw::RaycastHit hit;
    EXPECT_FALSE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    // Switching the object back on is enough; the collider needs no call of its own.
    a.gameObject().SetActive(true);
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "A");
}

TEST_F(PhysicsTest, RayStartingInsideABoxPassesThroughIt) {
    // Reaches from -1 to 1 around the ray's start. Its far side at z = 1 lies in the ray's path
    // and still must not count, so the target behind it is the hit.
    Box("Shell", {0, 0, 0}, {2, 2, 2}, Layer::Player);
    Box("Target", {0, 0, 5}, {1, 1, 1}, Layer::HitBox);
    tw::RaycastHit hit;
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "Target");
}

TEST_F(PhysicsTest, OverlapSphereTouchesBoxesWithinRadius) {
    Box("Close", {3, 0, 0}, {2, 2, 2}, Layer::HitBox);   // nearest face at 2
    Box("Edge", {0, 0, 4}, {2, 2, 2}, Layer::HitBox);    // nearest face at 3
    Box("Wall", {0, 0, -2.5f}, {1, 1, 1}, Layer::Level);  // 2 away, other layer
    auto hits = tw::Physics::OverlapSphere({0, 0, 0}, 2.5f, tw::MaskOf(Layer::HitBox));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Close");
    // The radius is inclusive: Edge's face is exactly 3 away and counts as touched.
    EXPECT_EQ(tw::Physics::OverlapSphere({0, 0, 0}, 3.0f, tw::MaskOf(Layer::HitBox)).size(), 2u);
}

// The index of Level boxes is built at the first cast; every later change to
// a box or above it must show in the next cast.
TEST_F(PhysicsTest, LevelBoxesChangedAfterTheIndexIsBuiltAreHitWhereTheyAreNow) {
    // Stays at the origin for now, so making it the wall's parent does not move the wall.
    auto& holder = engine.CreateObject("Holder");
    auto& wall = Box("Wall", {0, 0, 10}, {2, 2, 2}, Layer::Level);
    wall.gameObject().SetParent(&holder);
    // Gives the index plenty of entries. They stand from x = 20 to 137 at z = -20, behind and
    // beside every ray cast here.
    for (int i = 0; i < 40; ++i) Box("Crate", {20.0f + 3.0f * static_cast<float>(i), 0, -20}, {1, 1, 1}, Layer::Level);
    // Turns a cast into short text, the name and the distance rounded to a whole number, or "-"
    // for no hit.
    auto cast = [](Vec3 from, tw::LayerMask mask = tw::MaskOf(Layer::Level)) -> std::string {
        tw::RaycastHit hit;
        if (!tw::Physics::Raycast(from, {0, 0, 1}, 100, mask, hit)) return "-";
        return hit.object->name() + "@" + std::to_string(static_cast<int>(std::lround(hit.distance)));
    };
    ASSERT_EQ(cast({0, 0, 0}), "Wall@9");  // the index is built now

    // The steps build on one another, so their order matters: each starts from the scene the
    // earlier ones left.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 from;
        std::string expected;
    };
    // Null until the first step sets it. The second step uses it, and the lambdas capture it by
    // reference so that they see the new value.
    tw::BoxCollider* added = nullptr;
    // The wall's near face, worked through: at z = 10 and 2 deep it is 9 away, grown to 8 deep it
    // is 10 - 4 = 6, and with the centre shifted by 2 it is 12 - 4 = 8.
    const Step steps[] = {
        {"a box added in front", [&] { added = &Box("Added", {0, 0, 5}, {2, 2, 2}, Layer::Level); }, {0, 0, 0}, "Added@4"},
        {"the added box moved aside", [&] { added->transform().localPosition = {6, 0, 5}; }, {6, 0, 0}, "Added@4"},
        {"the ray it left", [] {}, {0, 0, 0}, "Wall@9"},
        {"the wall's parent moved", [&] { holder.transform().localPosition = {-6, 0, 0}; }, {-6, 0, 0}, "Wall@9"},
        {"the wall's old place", [] {}, {0, 0, 0}, "-"},
        {"the wall grown", [&] { wall.size = {2, 2, 8}; }, {-6, 0, 0}, "Wall@6"},
        {"the wall's centre shifted", [&] { wall.center = {0, 0, 2}; }, {-6, 0, 0}, "Wall@8"},
        {"the wall put on another layer", [&] { wall.layer = Layer::HitBox; }, {-6, 0, 0}, "-"},
        {"the wall back on Level", [&] { wall.layer = Layer::Level; }, {-6, 0, 0}, "Wall@8"},
        {"the wall disabled", [&] { wall.SetEnabled(false); }, {-6, 0, 0}, "-"},
        {"the wall enabled", [&] { wall.SetEnabled(true); }, {-6, 0, 0}, "Wall@8"},
        {"the holder deactivated", [&] { holder.SetActive(false); }, {-6, 0, 0}, "-"},
        {"a crate among many moved in front", [&] {
             // The crate is 1 m deep, so its face is 2.5 away, and lround takes halves away from
             // zero, which gives the 3.
             engine.FindAll("Crate").at(17)->transform().SetPosition({-6, 0, 3});
             // The wall comes back at 8, so the crate has to win by being nearer and not by being
             // alone.
             holder.SetActive(true);
         }, {-6, 0, 0}, "Crate@3"},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(cast(s.from), s.expected) << s.what;
    }
}

// Casts see only the layers in their mask, whichever list a box is kept in
// (the Level index, a layer's moving boxes), and a box whose layer is set
// after it was enabled is seen on its new layer only.
TEST_F(PhysicsTest, CastsAndOverlapsSeeExactlyTheLayersInTheirMask) {
    Box("Default", {0, 0, 2}, {1, 1, 1}, Layer::Default);
    Box("Level", {0, 0, 4}, {1, 1, 1}, Layer::Level);
    Box("Player", {0, 0, 6}, {1, 1, 1}, Layer::Player);
    Box("Enemy", {0, 0, 8}, {1, 1, 1}, Layer::Enemy);
    // Enabled on Default and moved to HitBox afterwards. If it stayed filed under its first layer,
    // the HitBox row would come back empty.
    auto& late = Box("HitBox", {0, 0, 10}, {1, 1, 1}, Layer::Default);
    late.layer = Layer::HitBox;
    struct Case {
        tw::LayerMask mask;
        std::vector<std::string> hits;  // nearest first
    };
    // An empty mask sees nothing at all.
    const Case cases[] = {
        {tw::kAllLayers, {"Default", "Level", "Player", "Enemy", "HitBox"}},
        {tw::MaskOf(Layer::Level), {"Level"}},
        {tw::MaskOf(Layer::HitBox), {"HitBox"}},
        {Layer::Default | Layer::HitBox, {"Default", "HitBox"}},
        {Layer::Enemy | Layer::Level, {"Level", "Enemy"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& h : tw::Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask)) names.push_back(h.object->name());
        EXPECT_EQ(names, c.hits) << "mask " << c.mask;
        std::vector<std::string> touched;
        // The sphere reaches from z = 1.4 to 10.6, which takes in all five boxes, so the mask
        // alone decides what is left out.
        for (auto* b : tw::Physics::OverlapSphere({0, 0, 6}, 4.6f, c.mask)) touched.push_back(b->gameObject().name());
        EXPECT_EQ(touched, c.hits) << "mask " << c.mask;  // enable order, which is the same here
    }
    // Starts beyond the Level box, which ends at 4.5. The line still crosses the Player, Enemy and
    // HitBox boxes, but they are outside the mask. From z = 0 the Level box is in the way.
    EXPECT_TRUE(tw::Physics::LineOfSight({0, 0, 5}, {0, 0, 12}, tw::MaskOf(Layer::Level)));
    EXPECT_FALSE(tw::Physics::LineOfSight({0, 0, 0}, {0, 0, 12}, tw::MaskOf(Layer::Level)));
}

// Two boxes at the same distance: the one enabled first is the hit, across
// the index and the moving lists alike.
TEST_F(PhysicsTest, AHitAtTheSameDistanceGoesToTheBoxEnabledFirst) {
    // Both boxes fill the same space, so their faces are equally far. One is kept among the moving
    // boxes and the other in the index, so the tie has to be settled between the two.
    tw::GameObject& first = Box("First", {0, 0, 5}, {2, 2, 2}, Layer::HitBox).gameObject();
    Box("Second", {0, 0, 5}, {2, 2, 2}, Layer::Level);
    tw::RaycastHit hit;
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "First");
    // Switching off and on gives the box a new place at the end of the enable order, and so the
    // tie goes the other way.
    first.SetActive(false);
    first.SetActive(true);  // enabled again: now the later one
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "Second");
}

// The query a renderer culls with: the static boxes whose bounds meet a
// region, and none of the moving ones.
TEST_F(PhysicsTest, StaticBoxesInARegionAreTheLevelBoxesThatReachIntoIt) {
    Box("Inside", {0, 0, 0}, {1, 1, 1}, Layer::Level);
    Box("Reaching", {3, 0, 0}, {4, 1, 1}, Layer::Level);  // spans x 1..5
    Box("Outside", {10, 0, 0}, {1, 1, 1}, Layer::Level);
    Box("Mover", {0, 0, 0}, {1, 1, 1}, Layer::HitBox);
    // Boxes from z = 50 to 108, well outside the region, so the index has something to leave out.
    for (int i = 0; i < 30; ++i) Box("Far", {0, 0, 50.0f + 2.0f * static_cast<float>(i)}, {1, 1, 1}, Layer::Level);
    std::vector<std::string> names;
    // The region ends at x = 1.2, and Reaching begins at x = 1, so an overlap of 0.2 m is enough.
    // Mover fills the same space as Inside and is left out for its layer alone.
    for (auto* b : tw::physics::StaticBoxesIn(engine, {{-1, -1, -1}, {1.2f, 1, 1}})) names.push_back(b->gameObject().name());
    // Sorted so that the check does not depend on the order in which the index gives the boxes.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Inside", "Reaching"}));
}

// Adds a floor whose top is at height 0, and a maker of bodies as tall as a person.
class BodyTest : public PhysicsTest {
protected:
    // The box is 1.8 m high about its centre, so a body at rest on the floor has its position at
    // 0.9. Gravity is left as the component sets it, and tests that need it turn it on.
    tw::Rigidbody& Body(Vec3 pos) {
        auto& o = engine.CreateObject("Body");
        o.transform().localPosition = pos;
        o.AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
        return o.AddComponent<tw::Rigidbody>();
    }
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, Layer::Level); }
};

TEST_F(BodyTest, GravityLandsABodyOnTheGround) {
    auto& body = Body({0, 5, 0});
    body.useGravity = true;
    engine.RunFrames(180);
    EXPECT_NEAR(body.transform().position().y, 0.9f, 0.02f);  // half its height above y = 0
    // Landing must also cancel the speed of the fall, or it would go on growing while the body
    // rests.
    EXPECT_TRUE(body.grounded);
    EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
}

TEST_F(BodyTest, WithoutGravityOrWithFrozenPositionTheBodyStays) {
    // Gravity is not touched here, so this also checks that a new body has it switched off.
    auto& floating = Body({0, 5, 0});
    auto& frozen = Body({3, 5, 0});
    frozen.useGravity = true;
    frozen.constraints = tw::RigidbodyConstraints::FreezePosition;
    // The freeze must hold against a direct move as well as against gravity, hence the exact
    // comparison below.
    frozen.Move({1, 1, 1});
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    EXPECT_EQ(frozen.transform().position(), (Vec3{3, 5, 0}));
}

TEST_F(BodyTest, WallsBlockMovement) {
    Box("Wall", {0, 1, 3}, {10, 4, 1}, Layer::Level);  // near face at z = 2.5
    auto& body = Body({0, 0.9f, 0});
    body.useGravity = true;
    // Asks for 60 x 0.2 = 12 m in all with only 2.2 m free, so most of the moves push against the
    // wall. Gravity runs as well, and the height check shows that the pushing neither lifts nor
    // sinks the body.
    for (int i = 0; i < 60; ++i) {
        body.Move({0, 0, 0.2f});
        engine.RunFrames(1);
    }
    EXPECT_NEAR(body.transform().position().z, 2.2f, 0.02f);  // its 0.3 m half-depth short of the wall
    EXPECT_NEAR(body.transform().position().y, 0.9f, 0.02f);
    // Sliding along the wall is still free.
    body.Move({1, 0, 0});
    // No frame runs after the move, so Move shifts the body during the call. Touching the wall
    // must not hold it back sideways.
    EXPECT_NEAR(body.transform().position().x, 1.0f, 1e-3);
}

TEST(PhysicsCamera, ForwardRayFollowsTheCameraPose) {
    // Outside the fixture, so it makes its own store, again ahead of the engine that points to it.
    tw::MemoryPrefs prefs;
    tw::Engine engine({.prefs = &prefs, .seed = 1});
    auto& o = engine.CreateObject("Cam");
    o.transform().localPosition = {1, 2, 3};
    o.transform().localRotation = tw::Quat::Euler(0, 90);
    auto& cam = o.AddComponent<tw::Camera>();
    // A quarter turn about Y takes the camera's forward from +Z to +X, and the ray starts at the
    // camera's own position.
    tw::Ray r = tw::Physics::ScreenRay(cam);
    EXPECT_EQ(r.origin, (Vec3{1, 2, 3}));
    EXPECT_NEAR(r.direction.x, 1.0f, 1e-5);
    EXPECT_NEAR(r.direction.z, 0.0f, 1e-5);
}

}  // namespace
