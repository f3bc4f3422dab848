// The autoplay bot: its grid walks around walls, it sees only what is in
// view and not behind geometry, and in a real level it plays within a
// person's limits and wins.
#include <cmath>

#include "../level/LevelFixture.h"
#include "app/autoplay/LevelPilot.h"
#include "app/autoplay/NavGrid.h"
#include "app/autoplay/Perception.h"
#include "platform/Physics.h"

namespace leveltest {
namespace {

using tw::Vec3;
using tw::autoplay::NavGrid;

// Centre is relative to the parent and size is the full extent: Ground, centred at y -0.5 and 1
// high, has its top at y 0. The Level layer is the one the line-of-sight test below masks for.
tw::GameObject& Solid(tw::Engine& e, tw::GameObject& parent, const char* name, Vec3 centre, Vec3 size) {
    auto& o = e.CreateObject(name, &parent);
    o.transform().localPosition = centre;
    auto& b = o.AddComponent<tw::BoxCollider>();
    b.size = size;
    b.layer = tw::Layer::Level;
    return o;
}

TEST(NavGridTest, PathsGoAroundWallsAndAClosedRoomIsUnreachable) {
    tw::test::TestEngine te;
    auto& level = te.engine.CreateObject("Level1");
    auto& geometry = te.engine.CreateObject("Geometry", &level);
    Solid(te.engine, geometry, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    Solid(te.engine, geometry, "Wall", {0, 1.5f, 0}, {1, 3, 30});        // x = 0, z in -15..15
    Solid(te.engine, geometry, "Crate", {-8, 0.15f, -12}, {2, 0.3f, 2});  // low enough to walk over
    // Four walls overlap at their corners and close off a room around (12, 10): the long sides
    // cover x 9.5 to 14.5, the short ones z 7.5 to 12.5, leaving x 10.5 to 13.5 and z 8.5 to 11.5
    // inside.
    for (Vec3 c : {Vec3{10, 1, 10}, Vec3{14, 1, 10}, Vec3{12, 1, 8}, Vec3{12, 1, 12}}) {
        Vec3 size = (c.x == 12) ? Vec3{5, 2, 1} : Vec3{1, 2, 5};
        Solid(te.engine, geometry, "Room", c, size);
    }
    te.Frames(1);
    NavGrid grid = NavGrid::Build(level);
    ASSERT_FALSE(grid.empty());

    auto path = grid.Path({-10, 0, 0}, {10, 0, 0});
    ASSERT_FALSE(path.empty());
    bool aroundTheEnd = false;
    for (const Vec3& p : path) {
        // The wall reaches x 0.5 and z 15, so both bounds add 0.4 of clearance. This looks at the
        // path's points, not the lines between them, which is why a point beyond the wall's end is
        // required as well.
        EXPECT_FALSE(std::fabs(p.x) < 0.9f && std::fabs(p.z) < 15.4f) << "through the wall at " << p.x << "," << p.z;
        aroundTheEnd |= std::fabs(p.z) > 15.0f;
    }
    EXPECT_TRUE(aroundTheEnd);
    EXPECT_NEAR(path.back().x, 10, 1.0f);
    // Unreachable may be answered in two ways: a path of at most one point, or one that stops more
    // than 1 unit in x from the room's centre.
    EXPECT_TRUE(grid.Path({-10, 0, 0}, {12, 0, 10}).size() <= 1 ||
                std::fabs(grid.Path({-10, 0, 0}, {12, 0, 10}).back().x - 12) > 1.0f)
        << "walked into a closed room";
    auto cell = grid.CellOf({-8, 0, -12});
    ASSERT_TRUE(cell);
    EXPECT_TRUE(grid.Open(cell->first, cell->second)) << "a step-high crate blocks the way";
}

class AutoplayLevel : public LevelFixture {};

TEST_F(AutoplayLevel, SeesOnlyWhatIsInViewAndNotBehindGeometry) {
    Select(0, 0);
    EnterLevel();
    auto& look = PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>();
    auto& camera = look.camera();
    ASSERT_GT(EnemyCount(), 0);
    // Dereferencing the point needs enemy 0 to exist, hence the count assertion before it.
    auto head = *tw::npc::HitBoxPoint(0, tw::kHeadHitBox);
    look.AimAt(head);
    Frames(1);
    // Whether this head is in the open depends on the level's geometry, so the test works out the
    // answer with its own ray and expects Look to agree, be it seen or hidden.
    bool clear = tw::Physics::LineOfSight(look.EyePosition(), head, tw::MaskOf(tw::Layer::Level));
    auto sight = tw::autoplay::Look(look, camera);
    bool seen = false;
    for (const auto& s : sight.seen) seen |= s.index == 0;
    EXPECT_EQ(seen, clear);

    // Turned away, nothing is seen; the radar still shows what is near.
    look.SetAngles(0, look.yaw() + 180.0f);
    Frames(1);
    sight = tw::autoplay::Look(look, camera);
    for (const auto& s : sight.seen) EXPECT_NE(s.index, 0);
    for (const auto& d : sight.radar) {
        // Height is dropped first, so the range is held to the distance along the ground.
        Vec3 flat = d.position - look.EyePosition();
        flat.y = 0;
        EXPECT_LE(flat.Length(), tw::autoplay::kRadarRange);
    }
}

TEST_F(AutoplayLevel, WinsAFirstLevelWithinAPersonsLimits) {
    Select(0, 0);
    EnterLevel();
    auto& look = PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>();
    tw::autoplay::LevelPilot pilot(engine(), Only(tw::kPlayerObject), LevelObject(1), false, 7);
    float yaw = look.yaw(), pitch = look.pitch();
    int frames = 0, firstShot = -1, firstSeen = -1;
    // The turn rate is per second; dividing by kFps gives the share of one frame, plus a little
    // for rounding.
    const float maxStep = tw::autoplay::LevelPilot::kMaxTurnRate / kFps + 0.01f;
    while (!Gc().ended() && frames < 180 * kFps) {
        // Sight is sampled before the pilot ticks and the shot after the frame is counted, so an
        // enemy seen and shot in the same pass would give a gap of 1, not 0.
        if (firstSeen < 0 && !tw::autoplay::Look(look, look.camera()).seen.empty()) firstSeen = frames;
        pilot.Tick();
        Frames(1);
        ++frames;
        // Yaw wraps, so the raw difference can mislead: from 359 to 1 it is -358, which remainder
        // turns into 2.
        float dy = std::fabs(std::remainder(look.yaw() - yaw, 360.0f));
        EXPECT_LE(std::hypot(dy, look.pitch() - pitch), maxStep * 1.5f) << "frame " << frames;
        yaw = look.yaw();
        pitch = look.pitch();
        if (firstShot < 0 && pilot.shots().fired > 0) firstShot = frames;
    }
    ASSERT_TRUE(Gc().ended());
    Seconds(3);
    EXPECT_TRUE(Active("gameCompleteScreen") || Active("gameFirstRunCompleteScreen"));
    // Both start at -1 for "never happened"; that has to be ruled out before their difference
    // means anything.
    ASSERT_GE(firstSeen, 0);
    ASSERT_GE(firstShot, 0);
    EXPECT_GE(firstShot - firstSeen, static_cast<int>(tw::autoplay::LevelPilot::kMinReaction * kFps));
}

}  // namespace
}  // namespace leveltest
