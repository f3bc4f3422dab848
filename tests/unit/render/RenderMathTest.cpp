// The renderer's own maths against the engine's: poses composed down the
// tree land where Transform puts them, and culling keeps what the camera
// sees and drops what it cannot.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/render/DrawList.h"
#include "platform/physics/Collider.h"

namespace {

using tw::Quat;
using tw::Vec3;
using tw::render::Affine;

// What you see is what you hit: a visual drawn where its object's collider
// of the same centre and size is, down a rotated, unevenly scaled tree.
TEST(RenderMath, AVisualCoversItsObjectsColliderDownTheTree) {
    tw::test::TestEngine te;
    tw::GameObject& a = te.engine.CreateObject("A");
    a.transform().localPosition = {3, 1, -2};
    a.transform().localRotation = Quat::Euler(10, 35, -5);
    a.transform().localScale = {2, 1, 0.5f};
    tw::GameObject& b = te.engine.CreateObject("B", &a);
    b.transform().localPosition = {0.5f, 2, 1};
    b.transform().localRotation = Quat::Euler(-20, 90, 0);
    auto& box = b.AddComponent<tw::BoxCollider>();
    box.center = {0.1f, 0.4f, -0.3f};
    box.size = {0.3f, 0.6f, 0.2f};
    tw::MeshVisual look;
    look.center = box.center;
    look.size = box.size;
    const Affine pose = tw::render::VisualPose(b.transform(), look);
    const Vec3 c = pose.Column(3), want = box.WorldCenter();
    EXPECT_NEAR(c.x, want.x, 1e-4f);
    EXPECT_NEAR(c.y, want.y, 1e-4f);
    EXPECT_NEAR(c.z, want.z, 1e-4f);
    const Vec3 half = box.WorldHalfExtents();
    const Quat r = box.WorldRotation();
    const Vec3 axes[3] = {r.Right() * half.x * 2, r.Up() * half.y * 2, r.Forward() * half.z * 2};
    for (int i = 0; i < 3; ++i) {
        const Vec3 got = pose.Column(i);
        EXPECT_NEAR(got.x, axes[i].x, 1e-4f) << i;
        EXPECT_NEAR(got.y, axes[i].y, 1e-4f) << i;
        EXPECT_NEAR(got.z, axes[i].z, 1e-4f) << i;
    }
}

TEST(RenderMath, TheFrustumKeepsWhatTheCameraSeesAndDropsTheRest) {
    // At the origin looking along +Z (turned 90 degrees: along +X).
    for (float yaw : {0.0f, 90.0f}) {
        SCOPED_TRACE(yaw);
        const Quat r = Quat::Euler(0, yaw, 0);
        const auto vp = tw::render::Perspective(60, 16.0f / 9.0f, 0.1f, 100) * tw::render::LookFrom({}, r);
        const auto f = tw::render::Frustum::FromViewProjection(vp);
        const Vec3 half{0.5f, 0.5f, 0.5f};
        struct Case {
            Vec3 at;  // in the camera's frame: x right, y up, z ahead
            bool seen;
        } cases[] = {
            {{0, 0, 10}, true},     {{0, 0, -10}, false},  // ahead, behind
            {{30, 0, 10}, false},   {{6, 0, 10}, true},    // beside, at the edge of view
            {{0, 0, 99.8f}, true},  {{0, 0, 120}, false},  // at and past the far clip
            {{0, 0, 0.3f}, true},   {{0, 40, 10}, false},  // at the eye, overhead
        };
        for (const Case& c : cases) {
            const Vec3 world = r.Right() * c.at.x + r.Up() * c.at.y + r.Forward() * c.at.z;
            EXPECT_EQ(f.Touches(world, half), c.seen) << c.at.x << " " << c.at.y << " " << c.at.z;
        }
    }
}

}  // namespace
