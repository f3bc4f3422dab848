// The list of spawned enemies the script driver shows, and the templates.
#include <gtest/gtest.h>

#include "NpcTestScene.h"

namespace tw::npc::test {
namespace {

// Enemies are numbered in spawn order, and a killed one keeps its place in the list. The template
// is an object too, yet takes no number.
TEST(EnemyRoster, ListsSpawnedEnemiesNotTemplates) {
    Arena a;
    GameObject& templ = BuildEnemyTemplate(MarksmanProfile());
    SpawnEnemy(templ, {1, 0, 2}, {});
    GameObject& second = SpawnEnemy(templ, {-3, 0, 4}, Quat::Euler(0, 90));
    BodyOf(second).ApplyDamage(500.0f, "Spine", 5.0f, kKillByPlayer);

    const auto list = ListEnemies();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].templateName, "Marksman");
    EXPECT_EQ(StateName(list[0].state), "idle");
    EXPECT_EQ(list[0].health, MarksmanProfile().health);
    // The extra parentheses keep the preprocessor from splitting the braces at their commas into
    // more macro arguments.
    EXPECT_EQ(list[0].position, (Vec3{1, 0, 2}));
    EXPECT_EQ(list[0].hitBoxes,
              (std::vector<std::string>{"NeckHead", "Spine", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}));
    EXPECT_EQ(StateName(list[1].state), "dead");
    EXPECT_EQ(list[1].hitBoxes.size(), 6u);  // still named when disabled

    // With two enemies, 1 is the last valid index; the size itself and a negative number both give
    // null.
    EXPECT_EQ(EnemyObject(1), &second);
    EXPECT_EQ(EnemyObject(2), nullptr);
    EXPECT_EQ(EnemyObject(-1), nullptr);
    const auto head = HitBoxPoint(0, "NeckHead");
    ASSERT_TRUE(head.has_value());
    EXPECT_NEAR(head->y, 1.62f, 1e-4f);
    EXPECT_FALSE(HitBoxPoint(0, "Tail").has_value());

    // A ray at the head box strikes it by name.
    RaycastHit hit;
    // The ray starts 10 m short of the head along Z and is 20 m long, so the box lies halfway. The
    // second enemy stands at x = -3, clear of it.
    ASSERT_TRUE(Physics::Raycast(*head + Vec3{0, 0, -10}, {0, 0, 1}, 20.0f, MaskOf(Layer::HitBox), hit));
    EXPECT_EQ(hit.object->name(), "NeckHead");
}

// The hit boxes are kept between asks; a figure that changes (a box gone,
// a box added, a collider put on the hit-box layer) is listed as it is now.
TEST(EnemyRoster, HitBoxesFollowTheFigureAsItChanges) {
    Arena a;
    GameObject& enemy = a.AddEnemy(Guard());
    // These first asks come before the changes, so the later checks cannot pass merely because the
    // list is being built for the first time.
    ASSERT_EQ(ListEnemies().at(0).hitBoxes.size(), 6u);
    ASSERT_TRUE(HitBoxPoint(0, "LeftArm").has_value());

    a.t.engine.Destroy(enemy.Child("LeftArm"));
    // The destroyed arm is looked for only after a frame has run.
    a.t.Frames(1);
    EXPECT_FALSE(HitBoxPoint(0, "LeftArm").has_value());
    GameObject& pack = a.t.engine.CreateObject("Backpack", &enemy);
    pack.transform().localPosition = Vec3{0, 1.3f, -0.2f};
    auto& box = pack.AddComponent<BoxCollider>();
    box.layer = Layer::Default;
    EXPECT_EQ(ListEnemies().at(0).hitBoxes.size(), 5u);
    EXPECT_FALSE(HitBoxPoint(0, "Backpack").has_value());
    // Only the layer changes here, no component is added or removed, and the next ask must still
    // notice.
    box.layer = Layer::HitBox;
    // The remaining boxes keep their order and the new one comes last.
    EXPECT_EQ(ListEnemies().at(0).hitBoxes,
              (std::vector<std::string>{"NeckHead", "Spine", "RightArm", "LeftLeg", "RightLeg", "Backpack"}));
    const auto point = HitBoxPoint(0, "Backpack");
    ASSERT_TRUE(point.has_value());
    // The enemy stands at the origin, so the pack's local height of 1.3 m is also its world
    // height.
    EXPECT_NEAR(point->y, 1.3f, 1e-4f);
}

TEST(EnemyRoster, NumbersFromZeroInEachScene) {
    Arena a;
    a.AddEnemy(Guard());
    a.AddEnemy(Guard());
    // Loading another scene drops both enemies, so the next one spawned is 0 and not 2.
    a.t.Load("Next", [](Engine&) {});
    EXPECT_TRUE(ListEnemies().empty());
    BuildEnemyTemplate(HeavyProfile());
    // Nothing has been spawned from it yet, so the first object called "Heavy" is the template
    // itself.
    SpawnEnemy(*a.t.engine.FindAll("Heavy").front(), {}, {});
    ASSERT_EQ(ListEnemies().size(), 1u);
    EXPECT_EQ(ListEnemies()[0].index, 0);
}

TEST(EnemyTemplates, StockKindsDiffer) {
    const auto stock = StockTemplates();
    // The stock order matters to the lines below, which pick each kind by its position.
    ASSERT_EQ(stock.size(), 3u);
    EXPECT_EQ(stock[0].name, "Rifleman");
    EXPECT_EQ(stock[1].name, "Heavy");
    EXPECT_EQ(stock[2].name, "Marksman");
    EXPECT_GT(stock[1].health, stock[0].health);
    EXPECT_GT(stock[2].viewDistance, stock[0].viewDistance);
    EXPECT_GT(stock[2].effectiveRange, stock[0].effectiveRange);
}

}  // namespace
}  // namespace tw::npc::test
