// A level played by touch: one finger drags the free area to look while
// another holds FIRE; a tap on a widget is its click and never a shot; the
// on-screen controls follow the device last used and the player's setting,
// while the HUD's read-outs stay.
#include "LevelFixture.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/backend/TouchInput.h"
#include "engine/ui/UiLayout.h"
#include "platform/player/OnScreenControls.h"
#include "platform/player/PlayerLook.h"

namespace leveltest {
namespace {

using tw::backend::TouchPhase;

// Touches go through RouteTouch for a window of fixed size, as a finger's id, phase and pixel
// position. A helper that only sends a touch runs no frame, so a test has to run one before it
// reads the result.
class TouchPlay : public LevelFixture {
protected:
    static constexpr int kW = 1280, kH = 800;
    static constexpr float kFreeX = 640, kFreeY = 470;  // below the crosshair, clear of every widget

    // The mode is stored ahead of EnterLevel, so the level comes up with it already in force.
    void Enter(tw::OnScreenControlsMode mode) {
        SetInt(tw::onscreen_keys::OnScreenControls, static_cast<int>(mode));
        Select(0, 0);
        EnterLevel();
        Pacify();
        Frames(1);  // play asks for look
    }
    void Finger(TouchPhase phase, long id, float x, float y) {
        tw::backend::RouteTouch(engine(), phase, id, x, y, {kW, kH});
    }
    // Down or up on a widget's centre, window pixels from the top left.
    void FingerOn(TouchPhase phase, long id, std::string_view widget) { FingerOn(phase, id, Only(widget)); }
    // ScreenRect measures y up from the bottom and touches measure it down from the top, hence the
    // subtraction: a centre 100 pixels above the bottom edge is touched at 800 - 100 = 700.
    void FingerOn(TouchPhase phase, long id, tw::GameObject& widget) {
        tw::ui::Rect r = tw::ui::ScreenRect(widget.Get<tw::ui::RectTransform>(), {kW, kH});
        Finger(phase, id, r.center().x, static_cast<float>(kH) - r.center().y);
    }
    void Tap(long id, std::string_view widget) { Tap(id, Only(widget)); }
    // Down and Up both arrive before the frame runs, so this also covers a tap shorter than one
    // frame.
    void Tap(long id, tw::GameObject& widget) {
        FingerOn(TouchPhase::Down, id, widget);
        FingerOn(TouchPhase::Up, id, widget);
        Frames(1);
    }
    void TapFree(long id) {
        Finger(TouchPhase::Down, id, kFreeX, kFreeY);
        Finger(TouchPhase::Up, id, kFreeX, kFreeY);
        Frames(1);
    }
    int Bullets() { return Weapons().currentWeapon().bulletsLeft; }
    float Yaw() { return PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>().yaw(); }
    bool ControlsShown() { return Active("TouchControls"); }
    tw::backend::InputState& Input() { return tw::backend::InputState::Of(engine()); }
};

TEST_F(TouchPlay, OneFingerLooksWhileAnotherHoldsFire) {
    Enter(tw::OnScreenControlsMode::Auto);
    // In Auto mode the controls are hidden until a touch arrives, so the looking finger goes down
    // first and FIRE is there to be pressed by the second.
    Finger(TouchPhase::Down, 2, kFreeX, kFreeY);  // the first touch shows the controls
    Frames(1);
    ASSERT_TRUE(ControlsShown());
    FingerOn(TouchPhase::Down, 1, "fireButton01");
    const float yaw = Yaw();
    const int bullets = Bullets();
    // Thirty steps of 8 pixels drag the finger 240 pixels, from x 640 to 880, with one frame for
    // each step. The other finger stays on FIRE throughout.
    for (int step = 1; step <= 30; ++step) {
        Finger(TouchPhase::Move, 2, kFreeX + 8.0f * static_cast<float>(step), kFreeY);
        Frames(1);
    }
    EXPECT_GT(std::fabs(Yaw() - yaw), 5.0f) << "the view turned with the dragging finger";
    // At least two bullets must be gone. A single shot would only show that the press was taken as
    // a tap.
    EXPECT_LT(Bullets(), bullets - 1) << "FIRE held the whole time";
    EXPECT_FALSE(Input().mouseLookActive()) << "the mouse is left free on touch";
    FingerOn(TouchPhase::Up, 1, "fireButton01");
    Frames(1);
    // Both values are read one frame after the release, once it has taken effect. Finger 2 is
    // still down but resting, so the half second that follows must change neither the bullets nor
    // the view.
    const int after = Bullets();
    const float turned = Yaw();
    Seconds(0.5);
    EXPECT_EQ(Bullets(), after) << "no shot once FIRE is let go";
    // The finger lifts at 640 + 240 = 880, exactly where its last move ended, so the release
    // itself must not turn the view.
    Finger(TouchPhase::Up, 2, kFreeX + 240, kFreeY);
    Frames(1);
    EXPECT_FLOAT_EQ(Yaw(), turned);
}

TEST_F(TouchPlay, ATapOnAWidgetIsItsClickAndNoTapIsAShot) {
    Enter(tw::OnScreenControlsMode::Auto);
    TapFree(1);  // on the free area: neither a shot nor a pause
    EXPECT_FALSE(Active("gamePauseScreen"));
    // The count is taken after the free tap and compared again after the pause and resume taps, so
    // neither of those may fire a shot.
    const int bullets = Bullets();
    ASSERT_TRUE(ControlsShown());
    Tap(2, "PauseGame");
    EXPECT_TRUE(Active("gamePauseScreen"));
    Seconds(0.3);
    Tap(3, Button("gamePauseScreen", "ResumeGame"));
    EXPECT_FALSE(Active("gamePauseScreen"));
    Seconds(0.5);
    EXPECT_EQ(Bullets(), bullets);
    Tap(4, "Reload");  // a control's tap does what it says
    Tap(5, "fireButton01");
    Seconds(0.1);
    // Of all the taps in this test, the one on FIRE is what must bring the count below its
    // starting value.
    EXPECT_LT(Bullets(), bullets);
}

TEST_F(TouchPlay, TheMoveStickWalksWhereTheThumbPushesAndStopsOnRelease) {
    // Always shows the stick at once, so no earlier touch is needed to bring it up.
    Enter(tw::OnScreenControlsMode::Always);
    tw::Transform& feet = Character().transform();
    const tw::Vec3 start = feet.position();
    // yaw() is in degrees, while sin and cos below take radians.
    const float yaw = Yaw() * 3.14159265f / 180.0f;
    FingerOn(TouchPhase::Down, 1, "MoveControls");
    tw::ui::Rect pad = tw::ui::ScreenRect(Only("MoveControls").Get<tw::ui::RectTransform>(), {kW, kH});
    const float x = pad.center().x, y = static_cast<float>(kH) - pad.center().y;
    // A smaller y is higher on the screen, so subtracting 40 and then 120 pushes the stick up from
    // its centre.
    Finger(TouchPhase::Move, 1, x, y - 40);
    Finger(TouchPhase::Move, 1, x, y - 120);  // past the rim: a full push, no more
    Seconds(0.5);
    const tw::Vec3 walked = feet.position() - start;
    // The ground movement is projected on the view direction (sin yaw, cos yaw). At yaw 0 forward
    // is +z and at 90 degrees it is +x. The check after it projects on the perpendicular, which
    // must stay near zero.
    const float forward = walked.x * std::sin(yaw) + walked.z * std::cos(yaw);
    EXPECT_GT(forward, 1.0f) << "pushed up, the player walks ahead";
    EXPECT_LT(std::fabs(walked.x * std::cos(yaw) - walked.z * std::sin(yaw)), 0.2f) << "and not sideways";
    Finger(TouchPhase::Up, 1, x, y - 120);
    // Six frames let the walk die down before the resting position is taken. The drift is then
    // measured on x and z only, so height does not count.
    Frames(6);
    const tw::Vec3 stopped = feet.position();
    Seconds(0.3);
    const tw::Vec3 drift = feet.position() - stopped;
    EXPECT_LT(std::hypot(drift.x, drift.z), 0.05f) << "let go, the walk stops";
    EXPECT_FLOAT_EQ(Only("MoveControls").Child("Knob").transform().localPosition.y, 0);
}

TEST_F(TouchPlay, OnScreenControlsFollowTheDeviceAndTheSetting) {
    using Mode = tw::OnScreenControlsMode;
    enum class Used { Touch, Keys, Mouse, Gamepad };
    struct Case {
        Mode mode;
        Used used;
        bool shown;
    };
    // The cases share one level and run in order, each starting from the device and mode the last
    // one left. The final case goes back to Auto with a touch, because the auto-fire check after
    // the loop needs the controls shown.
    const Case cases[] = {
        {Mode::Auto, Used::Touch, true},     {Mode::Auto, Used::Keys, false},
        {Mode::Auto, Used::Mouse, false},    {Mode::Auto, Used::Gamepad, false},
        {Mode::Always, Used::Keys, true},    {Mode::Always, Used::Gamepad, true},
        {Mode::Never, Used::Touch, false},   {Mode::Auto, Used::Touch, true},
    };
    Enter(Mode::Auto);
    EXPECT_FALSE(ControlsShown()) << "a desktop start shows no on-screen buttons";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tw::OnScreenControlsLabel(c.mode)) + " after device " +
                     std::to_string(static_cast<int>(c.used)));
        // The setting changes while the level is running, so the controls must follow it within
        // the single frame run below, without a reload.
        tw::SetOnScreenControlsSetting(c.mode);
        switch (c.used) {
            case Used::Touch: TapFree(1); break;
            // The key is pressed and released before the next frame, which is enough to make it
            // the device last used.
            case Used::Keys:
                Input().Feed(*tw::backend::ParseKeyName("w"), true);
                Input().Feed(*tw::backend::ParseKeyName("w"), false);
                break;
            case Used::Mouse: Input().NoteDevice(tw::InputDevice::KeyboardMouse); break;  // as SDL's mouse motion
            case Used::Gamepad:
                Input().Feed({tw::backend::InputCode::Device::Pad, 3}, true);
                Input().Feed({tw::backend::InputCode::Device::Pad, 3}, false);
                break;
        }
        Frames(1);
        EXPECT_EQ(ControlsShown(), c.shown);
        EXPECT_EQ(Active("fireButton01"), c.shown);
        // These read-outs are not part of the touch controls, so they must stay active even in the
        // cases that hide every button.
        for (const char* readOut : {"levelTimeText", "levelText", "TotalGunAmoCountText", "TotalEnemyCountText",
                                    "TotalGrenadeCountText", "MiniMap", "PlayerHealth"}) {
            EXPECT_TRUE(Active(readOut)) << readOut;
        }
    }
    // Auto-fire on: the group shows, its fire buttons stay hidden.
    ASSERT_TRUE(ControlsShown());
    // The last case has just seen fireButton01 active, so auto-fire is off here and this call
    // turns it on.
    ASSERT_EQ(engine().InvokeOperation(Only("GameController"), "AutoFireOnOff", std::nullopt),
              tw::Engine::InvokeResult::Ok);
    Frames(1);
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(Active("fireButton01"));
    EXPECT_FALSE(Active("fireButton02"));
    EXPECT_TRUE(Active("ToggleScope"));
}

}  // namespace
}  // namespace leveltest
