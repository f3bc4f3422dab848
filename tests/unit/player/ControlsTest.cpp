// The player kit's controls over the input facade: movement that leaves
// other drivers alone, scope and wheel zoom, weapon keys, look settings and
// footsteps.
#include <gtest/gtest.h>

#include <set>

#include "PlayerFixture.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "kits/sound/SoundPackage.h"
#include "platform/ui/Image.h"

using namespace tw;
using backend::InputCode;

namespace {

class ControlsTest : public playertest::PlayerFixture {
protected:
    void SetUp() override { Build(); }
    backend::InputState& input() { return backend::InputState::Of(engine); }
    void Tap(const char* key) {
        input().Feed(*backend::ParseKeyName(key), true);
        input().Feed(*backend::ParseKeyName(key), false);
    }
    void Frames(int n) { engine.RunFrames(n); }
    void Look() {  // what the level asks for while play is on
        input().RequestMouseLook();
        Frames(1);
    }
};

TEST_F(ControlsTest, HeldKeysWalkAndAnIdleKeyboardLeavesScriptedMovementAlone) {
    Frames(1);
    float z0 = fps().transform().position().z;
    input().Feed(*backend::ParseKeyName("w"), true);
    Frames(30);
    input().Feed(*backend::ParseKeyName("w"), false);
    Frames(1);
    float z1 = fps().transform().position().z;
    EXPECT_NEAR(z1 - z0, fps().walkSpeed * 30 / 60.0f, 0.1f);
    Frames(10);
    EXPECT_NEAR(fps().transform().position().z, z1, 1e-4f);  // stopped with the key
    fps().SetMoveInput(0, 1);  // a bot walking the character
    Frames(30);
    EXPECT_GT(fps().transform().position().z, z1 + 1.5f);
}

TEST_F(ControlsTest, ScopeStartsAtFullZoomAndTheWheelStepsDownToTwo) {
    Arm(3, 10);
    Frames(1);
    Tap("2");  // the second owned gun: slot 3, the sniper rifle
    Frames(1);
    ASSERT_EQ(weapons().currentWeaponIndex(), 3);
    input().Feed({InputCode::Device::Mouse, 1}, true);
    Frames(1);
    ASSERT_TRUE(weapons().scoped());
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f / 4);
    input().AddWheel(-1);
    Frames(1);
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f / 3);
    input().AddWheel(-5);
    Frames(1);
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f / 2);
    input().AddWheel(+9);
    Frames(1);
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f / 4);
    input().Feed({InputCode::Device::Mouse, 1}, false);
    input().Feed({InputCode::Device::Mouse, 1}, true);  // pressed again: out
    Frames(1);
    EXPECT_FALSE(weapons().scoped());
    EXPECT_FLOAT_EQ(look().camera().fieldOfView, 60.0f);
}

TEST_F(ControlsTest, NumberKeysPickOwnedGunsInKitOrder) {
    Frames(1);
    Tap("1");
    Frames(1);
    EXPECT_EQ(weapons().currentWeaponIndex(), 2);
    Tap("3");  // no third owned gun: nothing changes
    Frames(1);
    EXPECT_EQ(weapons().currentWeaponIndex(), 2);
    Arm(7, 10);
    Tap("2");
    Frames(1);
    EXPECT_EQ(weapons().currentWeaponIndex(), 7);
}

TEST_F(ControlsTest, LookFollowsTheSensitivityInvertsOnRequestAndSlowsInTheScope) {
    Frames(1);
    look().sensitivity = 5;  // AIMSensitivity 0.5
    Look();
    input().MouseMotion(100, 50);
    Frames(1);
    EXPECT_NEAR(look().yaw(), 10.0f, 1e-3f);
    EXPECT_NEAR(look().pitch(), 5.0f, 1e-3f);  // the mouse moved down: the view looks down
    prefs.SetInt(look_keys::InvertLookY, 1);
    Look();
    input().MouseMotion(0, 50);
    Frames(1);
    EXPECT_NEAR(look().pitch(), 0.0f, 1e-3f);
    prefs.SetInt(look_keys::InvertLookY, 0);
    Arm(3, 10);
    weapons().SelectWeapon(3);
    weapons().SetScoped(true);
    prefs.SetFloat(look_keys::ScopeSensitivity, 0.25f);
    Look();
    input().MouseMotion(100, 0);
    Frames(1);
    EXPECT_NEAR(look().yaw(), 12.5f, 1e-3f);
}

TEST_F(ControlsTest, SpaceJumpsOffTheGroundOnlyAndCtrlCrouchesLowerAndSlower) {
    fps().body().useGravity = true;
    Frames(10);
    const float standY = fps().transform().position().y;
    const float eye = look().eyeHeight, speed = fps().walkSpeed;
    Tap("space");
    Frames(10);
    EXPECT_GT(fps().transform().position().y, standY + 0.2f);
    Tap("space");  // in the air: no second jump
    Frames(1);
    EXPECT_LT(fps().body().velocity.y, 4.0f);
    Frames(120);
    EXPECT_NEAR(fps().transform().position().y, standY, 0.02f);
    input().Feed(*backend::ParseKeyName("ctrl"), true);
    Frames(1);
    EXPECT_LT(look().eyeHeight, eye);
    EXPECT_LT(fps().walkSpeed, speed);
    input().Feed(*backend::ParseKeyName("ctrl"), false);
    Frames(1);
    EXPECT_EQ(look().eyeHeight, eye);
    EXPECT_EQ(fps().walkSpeed, speed);
}

TEST_F(ControlsTest, OverlaysFollowTheCharacter) {
    Frames(1);
    GameObject& body = player->Child("FPS Player");
    GameObject& cross = body.Child("Crosshair").Child("Marks");
    GameObject& marks = body.Child("HitMarker").Child("Marks");
    auto& veil = body.Child("PainFlash").Child("Veil").Get<ui::Image>();
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_FALSE(marks.activeSelf());
    EXPECT_EQ(veil.color.a, 0.0f);

    fps().ShowHitMarker();
    fps().ApplyDamage(10, "", 0, "");
    Frames(1);
    EXPECT_TRUE(marks.activeSelf());
    EXPECT_GT(veil.color.a, 0.2f);
    Frames(60);  // both fade within a second
    EXPECT_FALSE(marks.activeSelf());
    EXPECT_EQ(veil.color.a, 0.0f);

    Arm(3, 10);
    weapons().SelectWeapon(3);
    weapons().SetScoped(true);
    Frames(1);
    EXPECT_FALSE(cross.activeSelf()) << "the scope has its own reticle";
    weapons().SetScoped(false);
    Frames(1);
    EXPECT_TRUE(cross.activeSelf());
}

TEST_F(ControlsTest, FootstepsFollowTheGroundCovered) {
    auto& sounds = sound::SoundPackage::Of(engine);
    std::set<int> steps;
    auto count = [&] {
        for (const auto& r : sounds.records(AudioKind::Sound)) {
            if (r->clip() && r->clip()->name().rfind("Footstep", 0) == 0) steps.insert(r->id());
        }
    };
    Frames(1);
    input().Feed(*backend::ParseKeyName("w"), true);
    for (int i = 0; i < 130; ++i) {  // 4 m/s for over 2 s: more than five strides of 1.6 m
        Frames(1);
        count();
    }
    EXPECT_EQ(steps.size(), 5u);
    input().Feed(*backend::ParseKeyName("w"), false);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        count();
    }
    EXPECT_EQ(steps.size(), 5u);  // standing still: no more
}

}  // namespace

// A click, a touchpad tap or a key tap over in less than a frame still acts
// once: the window may run at 30 frames a second and a click lasts 20 ms.
TEST_F(ControlsTest, PressesShorterThanAFrameStillAct) {
    target().health = 1e9f;
    Frames(1);
    AimAt(*enemy, "Spine");
    const InputCode trigger{InputCode::Device::Mouse, 0}, scope{InputCode::Device::Mouse, 1};
    for (int click = 0; click < 5; ++click) {
        input().Feed(trigger, true);
        input().Feed(trigger, false);
        Frames(30);  // past the gun's fire interval
    }
    EXPECT_EQ(target().hits.size(), 5u);
    EXPECT_FALSE(input().Held(InputAction::Fire));  // let go: no shot after the frame

    Arm(3, 10);
    Tap("2");  // the sniper rifle, which scopes
    Frames(60);
    AimAt(*enemy, "Spine");
    input().Feed(scope, true);
    input().Feed(scope, false);
    Frames(1);
    EXPECT_TRUE(weapons().scoped());
    input().Feed(scope, true);  // a second quick click in one frame: still seen as its own press
    input().Feed(scope, false);
    input().Feed(trigger, true);
    input().Feed(trigger, false);
    EXPECT_TRUE(input().Released(InputAction::Fire));
    Frames(1);
    EXPECT_FALSE(weapons().scoped());
    EXPECT_EQ(target().hits.size(), 6u);
}
