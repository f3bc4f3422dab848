// What a level looks like, read from its pixels: each story its own sky,
// an enemy under the crosshair in its figure's colours (and hit by the
// shot), sun shadows only on high graphics, the sniper scope.
#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/Visual.h"
#include "platform/player/Grenade.h"

namespace rendertest {
namespace {

using LevelPictures = RenderFixture;

// Normalised colour, so light and shade matter less than hue.
std::array<float, 3> Chroma(float r, float g, float b) {
    const float s = std::max(1e-3f, r + g + b);
    return {r / s, g / s, b / s};
}
float ChromaDistance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}
int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

TEST_F(LevelPictures, EachStoryShowsItsOwnSky) {
    std::vector<Rgb> skies;
    for (int story = 0; story < 5; ++story) {
        SCOPED_TRACE(story);
        EnterStory(story);
        Frames(2);
        Draw(("story" + std::to_string(story + 1)).c_str());
        Look().SetAngles(-35, 0);  // up at the sky, above every prop
        Frames(1);
        skies.push_back(Centre(Draw()));
    }
    for (std::size_t a = 0; a < skies.size(); ++a)
        for (std::size_t b = a + 1; b < skies.size(); ++b)
            EXPECT_GT(skies[a].Diff(skies[b]), 40) << "stories " << a + 1 << " and " << b + 1 << " share a sky";
}

TEST_F(LevelPictures, AnEnemyUnderTheCrosshairShowsItsFigureAndTheShotHitsIt) {
    EnterStory(0);
    // A rifleman in the open, twelve metres ahead of the start.
    const tw::Vec3 eye = Look().EyePosition();
    tw::GameObject& rifleman = Only("EnemyTemplates").GetChild(0);
    tw::GameObject& enemy = tw::npc::SpawnEnemy(rifleman, {eye.x, 0, eye.z + 12}, tw::Quat::Euler(0, 180, 0));
    Frames(1);
    const tw::Vec3 spine = enemy.Child("Spine").Get<tw::BoxCollider>().WorldCenter();
    Look().AimAt(spine);
    Frames(1);
    for (bool high : {true, false}) {
        SCOPED_TRACE(high);
        SetHigh(high);
        const Rgb c = Centre(Draw(high ? "enemy_high" : "enemy_low"));
        const tw::Vec3 uniform = enemy.Child("Spine").Get<tw::MeshVisual>().color;
        EXPECT_LT(ChromaDistance(Chroma(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)),
                                 Chroma(uniform.x, uniform.y, uniform.z)),
                  0.08f)
            << c.r << " " << c.g << " " << c.b;
    }
    Look().AimAt(spine);  // the enemy may have turned; the aim stays exact
    const tw::ShotResult shot = Weapons().Fire();
    EXPECT_TRUE(shot.hit);
    EXPECT_EQ(shot.hitBoxName, "Spine");
}

TEST_F(LevelPictures, HighGraphicsCastSunShadowsAndLowDoNot) {
    EnterStory(0);
    Frames(1);
    // A slab to look at and a block floating sunward of it, so the block's
    // shadow falls on the slab's centre.
    const tw::Vec3 ground{0, 0.1f, -26};
    const tw::Vec3 sun = Only("AllLevels").Get<tw::SceneLighting>().sunDirection.Normalized();
    tw::GameObject& slab = engine().CreateObject("TestSlab");
    slab.transform().localPosition = ground;
    slab.AddComponent<tw::MeshVisual>().size = {6, 0.2f, 6};
    tw::GameObject& block = engine().CreateObject("TestBlock");
    block.transform().localPosition = ground - sun * 4.0f;
    block.AddComponent<tw::MeshVisual>().size = {0.8f, 0.8f, 0.8f};
    auto look = [&] {
        auto& cam = PlayerPart(tw::kFpsCamera).transform();
        cam.SetPosition(ground + tw::Vec3{0, 1.5f, 0});
        cam.SetRotation(tw::Quat::Euler(90, 0, 0));  // straight down
        PlayerPart(tw::kFpsCamera).Get<tw::Camera>().fieldOfView = 30;
    };
    look();
    SetHigh(true);
    const Rgb shaded = Centre(Draw("shadow_high"));
    SetHigh(false);  // applies on the very next frame
    const Rgb plain = Centre(Draw("shadow_low"));
    EXPECT_LT(Brightness(shaded) * 10, Brightness(plain) * 7) << Brightness(shaded) << " vs " << Brightness(plain);
    SetHigh(true);
    EXPECT_LT(Brightness(Centre(Draw())) * 10, Brightness(plain) * 7);
}

TEST_F(LevelPictures, TheSniperScopeBlacksOutAllButItsLens) {
    EnterStory(0);
    tw::WeaponManager& w = Weapons();
    int sniper = -1;
    for (int i = 0; i < w.weaponCount(); ++i)
        if (w.weapon(i).stats.isSniper()) sniper = i;
    ASSERT_GE(sniper, 0);
    w.weapon(sniper).owned = true;
    ASSERT_TRUE(w.SelectWeapon(sniper));
    Look().SetAngles(-35, 0);  // the sky: the lens shows it bright
    Frames(1);
    const Rgb open = At(Draw(), kWidth / 2 + 40, kHeight / 2 + 30);
    w.SetScoped(true);
    // The HUD's controls stay over the scope; the surround is what is looked at.
    engine().Find("gameControllerUi")->SetActive(false);
    Frames(1);
    const tw::render::Frame f = Draw("scope");
    EXPECT_EQ(Brightness(At(f, 4, 4)), 0);
    EXPECT_EQ(Brightness(At(f, kWidth - 5, kHeight / 2)), 0);
    EXPECT_LT(At(f, kWidth / 2 + 40, kHeight / 2 + 30).Diff(open), 90) << "the lens shows the view";
    EXPECT_GT(Brightness(At(f, kWidth / 2 + 40, kHeight / 2 + 30)), 150);
}

// The wheel steps the scope between 2x and the rifle's own maximum.
TEST_F(LevelPictures, TheScopeZoomStepsBetweenTwoAndTheRiflesMaximum) {
    EnterStory(0);
    tw::WeaponManager& w = Weapons();
    int sniper = -1;
    for (int i = 0; i < w.weaponCount(); ++i)
        if (w.weapon(i).stats.isSniper() && w.weapon(i).stats.scopeZoom >= 6) sniper = i;
    ASSERT_GE(sniper, 0);
    w.weapon(sniper).owned = true;
    ASSERT_TRUE(w.SelectWeapon(sniper));
    const float max = w.weapon(sniper).stats.scopeZoom;
    w.StepScopeZoom(-1);
    EXPECT_EQ(w.scopeZoom(), 1.0f) << "no zoom without the scope";
    w.SetScoped(true);
    EXPECT_EQ(w.scopeZoom(), max);
    struct Case {
        int steps;
        float zoom;
    } cases[] = {{-1, max - 1}, {-100, 2}, {1, 3}, {100, max}};
    for (const Case& c : cases) {
        w.StepScopeZoom(c.steps);
        EXPECT_EQ(w.scopeZoom(), c.zoom) << c.steps;
        EXPECT_NEAR(PlayerPart(tw::kFpsCamera).Get<tw::Camera>().fieldOfView, Look().baseFieldOfView / c.zoom, 1e-3);
    }
    w.SetScoped(false);
    EXPECT_EQ(w.scopeZoom(), 1.0f);
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Announced effects reach the picture: a blast in view lights the frame
// with fire, then its smoke fades away; shots leave sparks where they land.
TEST_F(LevelPictures, EffectsTheKitsAnnounceShowAndFade) {
    EnterStory(0);
    const tw::Vec3 eye = Look().EyePosition();
    const tw::Vec3 blast{eye.x, 0.0f, eye.z + 14.0f};
    Look().AimAt(blast + tw::Vec3{0, 1.2f, 0});
    Frames(1);
    const Rgb before = Centre(Draw("before_blast"));
    Frames(1);
    tw::Grenade::Explode(blast, 0, 8);
    Frames(2);
    const Rgb fire = Centre(Draw("explosion"));
    EXPECT_GT(fire.r, before.r + 20) << "fire at the blast";
    EXPECT_GT(fire.r, fire.b + 40);
    // Particles live on game time: a paused game holds them.
    engine().SetTimeScale(0);
    Frames(120);
    EXPECT_GT(Centre(Draw()).Diff(before), 20);
    engine().SetTimeScale(1);
    for (int i = 0; i < 30; ++i) {  // five seconds, drawn as a window would
        Frames(10);
        Draw();
    }
    // Within a few levels of the picture before: compilers round the light a
    // little differently (the sanitized clang build lands on 12).
    EXPECT_LT(Centre(Draw("after_blast")).Diff(before), 16) << "the smoke has cleared";
}

}  // namespace
}  // namespace rendertest
