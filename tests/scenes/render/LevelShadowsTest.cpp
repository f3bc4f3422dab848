// The sun's shadows on high: the level's casters drawn into their map once
// per level, what moves drawn over it every frame.
#include "RenderFixture.h"
#include "platform/Visual.h"

namespace rendertest {
namespace {

// Runs every frame, as a figure's or a grenade's own behaviour does.
class Walker final : public tw::Behaviour<Walker> {
public:
    void Update() override {}
};

class LevelShadows : public RenderFixture {
protected:
    int Maps() const { return renderer_->stats().levelShadowMaps; }
    static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }
};

TEST_F(LevelShadows, TheLevelsMapIsDrawnOncePerLevelNotPerFrame) {
    SetHigh(true);
    EnterStory(0);
    Draw();
    EXPECT_EQ(Maps(), 1);
    Look().SetAngles(0, 0);
    for (int i = 0; i < 20; ++i) {  // the enemies patrol, the view turns
        Frames(3);
        Look().SetAngles(0, static_cast<float>(i) * 9.0f);
        Draw();
    }
    EXPECT_EQ(Maps(), 1);
    EXPECT_GT(renderer_->stats().movingCasters, 0) << "the enemies' shadows are drawn each frame";

    // The next level: a new scene under the same renderer.
    Select(0, 1);
    EnterLevel("Story1");
    Draw();
    EXPECT_EQ(Maps(), 2);
    Frames(10);
    Draw();
    EXPECT_EQ(Maps(), 2);
}

// A block floats sunward of a slab the camera looks straight down on, so its
// shadow falls on the slab's centre; moved aside, the centre is lit again.
TEST_F(LevelShadows, WhatMovesCastsItsShadowWhereItIsNow) {
    struct Case {
        const char* name;
        bool walks;  // its own behaviour runs every frame; otherwise a piece of the level pushed about
    } cases[] = {{"moving figure", true}, {"moved level piece", false}};
    SetHigh(true);
    EnterStory(0);
    Frames(1);
    const tw::Vec3 ground{0, 0.1f, -26};
    const tw::Vec3 sun = Only("AllLevels").Get<tw::SceneLighting>().sunDirection.Normalized();
    tw::GameObject& slab = engine().CreateObject("TestSlab");
    slab.transform().localPosition = ground;
    slab.AddComponent<tw::MeshVisual>().size = {6, 0.2f, 6};
    auto& cam = PlayerPart(tw::kFpsCamera).transform();
    cam.SetPosition(ground + tw::Vec3{0, 1.5f, 0});
    cam.SetRotation(tw::Quat::Euler(90, 0, 0));  // straight down
    PlayerPart(tw::kFpsCamera).Get<tw::Camera>().fieldOfView = 30;
    const int lit = Brightness(Centre(Draw()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::GameObject& block = engine().CreateObject(std::string("TestBlock ") + c.name);
        if (c.walks) block.AddComponent<Walker>();
        block.AddComponent<tw::MeshVisual>().size = {0.8f, 1.6f, 0.8f};
        const tw::Vec3 over = ground - sun * 4.0f;
        block.transform().localPosition = over;
        const int mapsBefore = Maps();
        EXPECT_LT(Brightness(Centre(Draw(c.walks ? "shadow_moving" : nullptr))) * 10, lit * 7);
        for (int step = 1; step <= 3; ++step) {
            block.transform().localPosition = over + tw::Vec3{static_cast<float>(step) * 1.5f, 0, 0};
            EXPECT_GT(Brightness(Centre(Draw())) * 10, lit * 9) << "step " << step;
        }
        block.transform().localPosition = over;
        EXPECT_LT(Brightness(Centre(Draw())) * 10, lit * 7);
        // A figure never redraws the level's map; a pushed piece of the
        // level does once (it joined the level, then moved), then no more.
        EXPECT_LE(Maps() - mapsBefore, c.walks ? 0 : 2);
        block.SetActive(false);
    }
}

}  // namespace
}  // namespace rendertest
