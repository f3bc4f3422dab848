// Positioned game sounds: quieter with distance, on the listener's side.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "kits/sound/SoundPackage.h"
#include "kits/sound/Spatial.h"
#include "platform/Camera.h"
#include "platform/SoundEffects.h"

using namespace tw;

namespace {

TEST(Spatial, GainFallsWithDistanceAndPanFollowsTheListenersRight) {
    EXPECT_EQ(sound::DistanceGain(0), 1.0f);
    EXPECT_EQ(sound::DistanceGain(sound::kFullVolumeDistance), 1.0f);
    EXPECT_FLOAT_EQ(sound::DistanceGain(40), sound::kFullVolumeDistance / 40);
    const Vec3 at{0, 0, 0}, right{1, 0, 0};
    EXPECT_FLOAT_EQ(sound::Pan(at, right, {10, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(sound::Pan(at, right, {-3, 0, 0}), -1.0f);
    EXPECT_NEAR(sound::Pan(at, right, {0, 0, 7}), 0.0f, 1e-6f);
    EXPECT_EQ(sound::Pan(at, right, at), 0.0f);  // on top of the listener
}

TEST(Spatial, AShotToTheRightIsQuieterFarAwayAndLouderInTheRightEar) {
    test::TestEngine t;
    auto& cam = t.engine.CreateObject("Eyes");
    cam.AddComponent<Camera>();  // at the origin looking down +z: right is +x
    auto clip = test::ConstantClip("bang", 0.5f, 0.1);
    auto placed = sound::Place(t.engine, clip, {20, 0, 0});
    ASSERT_EQ(placed.clip->channels(), 2);
    EXPECT_EQ(placed.clip->name(), "bang");
    EXPECT_FLOAT_EQ(placed.gain, sound::kFullVolumeDistance / 20);
    auto s = placed.clip->samples();
    EXPECT_NEAR(s[1], 0.5f, 1e-5f);  // all in the right ear
    EXPECT_NEAR(s[0], 0.0f, 1e-5f);
    // The same side again shares the panned copy.
    EXPECT_EQ(sound::Place(t.engine, clip, {30, 0, 0}).clip, placed.clip);
    // Straight ahead plays the clip as it is.
    EXPECT_EQ(sound::Place(t.engine, clip, {0, 0, 5}).clip, clip);
}

TEST(Spatial, WithoutACameraAClipPlaysAsItIs) {
    test::TestEngine t;
    auto clip = test::ConstantClip("bang", 0.5f, 0.1);
    auto placed = sound::Place(t.engine, clip, {100, 0, 0});
    EXPECT_EQ(placed.clip, clip);
    EXPECT_EQ(placed.gain, 1.0f);
}

TEST(EffectClips, EveryEffectIsInTheLibraryAndAudible) {
    test::TestEngine t;
    auto& lib = sound::SoundPackage::Of(t.engine).clips();
    for (const char* name : {"ShotRifle", "ShotPistol", "ShotSniper", "ShotShotgun", "ShotSmg", "DryFire", "Reload",
                             "WeaponSwitch", "HitFlesh", "Impact", "GrenadeThrow", "Explosion", "Footstep0",
                             "Footstep3"}) {
        AudioClipRef c = lib.Get(name);
        ASSERT_TRUE(c) << name;
        float peak = 0;
        for (float v : c->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_LT(c->length(), 2.5) << name;
    }
    // A sniper's report rings on longer than a pistol's.
    EXPECT_GT(lib.Get(SoundEffects::ShotSniper)->length(), lib.Get(SoundEffects::ShotPistol)->length());
}

}  // namespace
