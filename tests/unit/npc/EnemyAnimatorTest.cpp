// The animator keeps its limbs between frames: each enemy poses its own,
// a limb set back by something else is posed again, and a limb that is
// replaced is found anew.
#include <gtest/gtest.h>

#include "NpcTestScene.h"
#include "kits/npc/EnemyAnimator.h"

namespace tw::npc::test {
namespace {

Quat LimbRotation(GameObject& enemy, const char* limb) { return enemy.Child(limb).transform().localRotation; }

bool AtRest(const Quat& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

void Walk(tw::test::TestEngine& t, GameObject& enemy, int frames) {
    const Vec3 from = enemy.transform().localPosition;
    for (int f = 1; f <= frames; ++f) {
        enemy.transform().localPosition = from + Vec3{0, 0, 0.03f * static_cast<float>(f)};
        t.Frames(1);
    }
}

// A copy of an enemy in mid-stride carries the original's animator, limbs
// it had found included; the copy must swing its own legs.
TEST(EnemyAnimator, ACopyWalksItsOwnLegs) {
    Arena a;
    GameObject& first = a.AddEnemy(Guard());
    Walk(a.t, first, 30);
    ASSERT_FALSE(AtRest(LimbRotation(first, "LeftLeg")));
    GameObject& copy = SpawnEnemy(first, {5, 0, 0}, {});
    Walk(a.t, copy, 60);
    EXPECT_TRUE(AtRest(LimbRotation(first, "LeftLeg")));  // stood still since
    EXPECT_FALSE(AtRest(LimbRotation(copy, "LeftLeg")));
    const auto& angles = copy.Get<EnemyAnimator>().limbAngles();
    EXPECT_NE(angles[2], 0.0f);
    EXPECT_EQ(angles[2], -angles[3]);
}

TEST(EnemyAnimator, PosesALimbSetBackOrReplaced) {
    Arena a;
    GameObject& enemy = a.AddEnemy(Guard());
    a.t.Frames(5);
    const Quat held = LimbRotation(enemy, "RightArm");
    ASSERT_FALSE(AtRest(held));  // the rifle at low ready

    enemy.Child("RightArm").transform().localRotation = Quat{};
    a.t.Frames(1);
    EXPECT_FALSE(AtRest(LimbRotation(enemy, "RightArm")));

    a.t.engine.Destroy(enemy.Child("RightArm"));
    a.t.Frames(1);
    GameObject& spare = a.t.engine.CreateObject("RightArm", &enemy);
    a.t.Frames(1);
    EXPECT_FALSE(AtRest(spare.transform().localRotation));
}

}  // namespace
}  // namespace tw::npc::test
