#include <gtest/gtest.h>

#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace {

using tw::BoxCollider;
using tw::Layer;
using tw::Vec3;

class PhysicsTest : public ::testing::Test {
protected:
    tw::MemoryPrefs prefs;
    tw::Engine engine{{.prefs = &prefs, .seed = 1}};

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
    const Case cases[] = {
        {tw::kAllLayers, 100, "Near", 4},
        {tw::MaskOf(Layer::Level), 100, "Far", 9},
        {tw::MaskOf(Layer::Enemy), 100, nullptr, 0},
        {tw::kAllLayers, 3.5f, nullptr, 0},
    };
    for (const auto& c : cases) {
        tw::RaycastHit hit;
        bool found = tw::Physics::Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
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

    slab.transform().localScale = {1, 1, 20};  // 0.2 x 20 = 4 m wide along X again
    ASSERT_TRUE(tw::Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3);
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    auto& a = Box("A", {0, 0, 5}, {1, 1, 1}, Layer::Level);
    auto& b = Box("B", {0, 0, 7}, {1, 1, 1}, Layer::Level);
    auto& c = Box("C", {0, 0, 9}, {1, 1, 1}, Layer::Level);
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    engine.Destroy(c.gameObject());
    engine.RunFrames(1);
    tw::RaycastHit hit;
    EXPECT_FALSE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    a.gameObject().SetActive(true);
    ASSERT_TRUE(tw::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, tw::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "A");
}

TEST_F(PhysicsTest, RayStartingInsideABoxPassesThroughIt) {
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
    EXPECT_EQ(tw::Physics::OverlapSphere({0, 0, 0}, 3.0f, tw::MaskOf(Layer::HitBox)).size(), 2u);
}

class BodyTest : public PhysicsTest {
protected:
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
    EXPECT_TRUE(body.grounded);
    EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
}

TEST_F(BodyTest, WithoutGravityOrWithFrozenPositionTheBodyStays) {
    auto& floating = Body({0, 5, 0});
    auto& frozen = Body({3, 5, 0});
    frozen.useGravity = true;
    frozen.constraints = tw::RigidbodyConstraints::FreezePosition;
    frozen.Move({1, 1, 1});
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    EXPECT_EQ(frozen.transform().position(), (Vec3{3, 5, 0}));
}

TEST_F(BodyTest, WallsBlockMovement) {
    Box("Wall", {0, 1, 3}, {10, 4, 1}, Layer::Level);  // near face at z = 2.5
    auto& body = Body({0, 0.9f, 0});
    body.useGravity = true;
    for (int i = 0; i < 60; ++i) {
        body.Move({0, 0, 0.2f});
        engine.RunFrames(1);
    }
    EXPECT_NEAR(body.transform().position().z, 2.2f, 0.02f);  // its 0.3 m half-depth short of the wall
    EXPECT_NEAR(body.transform().position().y, 0.9f, 0.02f);
    // Sliding along the wall is still free.
    body.Move({1, 0, 0});
    EXPECT_NEAR(body.transform().position().x, 1.0f, 1e-3);
}

TEST(PhysicsCamera, ForwardRayFollowsTheCameraPose) {
    tw::MemoryPrefs prefs;
    tw::Engine engine({.prefs = &prefs, .seed = 1});
    auto& o = engine.CreateObject("Cam");
    o.transform().localPosition = {1, 2, 3};
    o.transform().localRotation = tw::Quat::Euler(0, 90);
    auto& cam = o.AddComponent<tw::Camera>();
    tw::Ray r = tw::Physics::ScreenRay(cam);
    EXPECT_EQ(r.origin, (Vec3{1, 2, 3}));
    EXPECT_NEAR(r.direction.x, 1.0f, 1e-5);
    EXPECT_NEAR(r.direction.z, 0.0f, 1e-5);
}

}  // namespace
