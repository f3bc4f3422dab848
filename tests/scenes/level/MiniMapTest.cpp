// The HUD's mini-map: living enemies within radar range as dots where they
// stand around the player, the level's props, and its size from MiniMapSize.
#include "LevelFixture.h"
#include "game/level/MiniMap.h"

namespace {

class MiniMapTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Select(0, 0);
        EnterLevel("Story1");
        Pacify();
    }
    MiniMap& Map() { return Only("MiniMap").Get<MiniMap>(); }
    tw::Vec3 PlayerAt() { return PlayerPart(tw::kFpsPlayer).transform().position(); }
    void PlaceEnemy(int i, tw::Vec3 offset) {
        tw::GameObject& e = *tw::npc::EnemyObject(i);
        const tw::Vec3 p = PlayerAt();
        e.transform().SetPosition({p.x + offset.x, e.transform().position().y, p.z + offset.z});
    }
    std::vector<tw::GameObject*> ShownDots() {
        std::vector<tw::GameObject*> out;
        for (const auto& d : Only("EnemyDots").children()) {
            if (d->activeSelf()) out.push_back(d.get());
        }
        return out;
    }
};

TEST_F(MiniMapTest, LivingEnemiesWithinRadarRangeShowWhereTheyStand) {
    const int n = EnemyCount();
    ASSERT_GE(n, 2);
    const float range = Map().radarRange;
    for (int i = 0; i < n; ++i) PlaceEnemy(i, {range * 3, 0, 0});  // all far away
    PlaceEnemy(0, {range * 0.5f, 0, 0});                              // east, half range
    PlaceEnemy(1, {0, 0, -range * 0.25f});                            // south, a quarter
    Frames(8);                                                        // the next radar sweep
    ASSERT_EQ(Map().enemiesShown(), 2);
    std::vector<tw::GameObject*> dots = ShownDots();
    ASSERT_EQ(dots.size(), 2u);
    const float inner = Map().side - 6;  // the frame's border on both sides
    const tw::ui::Vec2 east = dots[0]->Get<tw::ui::RectTransform>().anchoredPosition;
    const tw::ui::Vec2 south = dots[1]->Get<tw::ui::RectTransform>().anchoredPosition;
    EXPECT_NEAR(east.x, inner * 0.25f, 1.0f);
    EXPECT_NEAR(east.y, 0, 1.0f);
    EXPECT_NEAR(south.x, 0, 1.0f);
    EXPECT_NEAR(south.y, -inner * 0.125f, 1.0f);

    Kill(0);
    Frames(8);
    EXPECT_EQ(Map().enemiesShown(), 1);
    EXPECT_EQ(ShownDots().size(), 1u);
}

TEST_F(MiniMapTest, ShowsTheLevelsPropsAndGrowsWithMiniMapSize) {
    EXPECT_GT(Only("MapView").childCount(), 3);  // ground, props, dots, player
    EXPECT_TRUE(Active("PlayerDot"));
    auto& rect = Only("MiniMap").Get<tw::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, Map().side);
    SetInt("MiniMapSize", 2);
    Frames(1);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, Map().side * 2);
    SetInt("MiniMapSize", 40);  // past the largest: kept in the HUD
    Frames(1);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, Map().side * 2);
}

}  // namespace
