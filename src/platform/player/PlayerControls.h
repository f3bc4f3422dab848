#pragma once
// The player kit's controls (on "Player"): reads the input facade each
// frame and drives the character, its look and its weapons — WASD, the
// left stick and the on-screen stick move; the mouse (while captured), a
// finger dragging the free area and the right stick look; Space jumps,
// Ctrl crouches; fire, scope with wheel zoom (the weapon's steps between
// 2x and its maximum), reload, weapons 1/2/3 (and the next-weapon
// button), grenade. Scripts and bots that drive the kit's operations
// directly are left alone: movement is only written while the input moves
// or has just stopped.
#include <string_view>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

class FpsPlayer;

// Stored settings of the look, besides the level's AIMSensitivity.
namespace look_keys {
// Multiplies the look speed while scoped (float, default 0.5).
inline constexpr std::string_view ScopeSensitivity = "TwScopeSensitivity";
// 1: moving the mouse forward looks down (int, default 0).
inline constexpr std::string_view InvertLookY = "TwInvertLookY";
}  // namespace look_keys

class PlayerControls final : public Behaviour<PlayerControls> {
public:
    // Degrees per mouse pixel at look sensitivity 1 (the level sets
    // AIMSensitivity x 10), and per second of full right stick.
    float mouseDegreesPerPixel = 0.02f;
    float stickDegreesPerSecond = 36.0f;
    float jumpSpeed = 4.5f;          // m/s upwards
    float crouchEyeDrop = 0.5f;      // m the eyes go down
    float crouchSpeedFactor = 0.5f;
    float strideMetres = 1.6f;       // ground covered between footsteps
    float footstepVolume = 0.35f;

    void Update() override;
    // Controls put to rest (a prompt waiting) let go of the walk they drove.
    void OnDisable() override;

private:
    void Look(float dt);
    void Weapons();
    void Footsteps(const FpsPlayer& body);

    bool moving_ = false;
    bool crouched_ = false;
    float wheelLeft_ = 0;  // wheel steps not yet taken
    float standEye_ = -1, standSpeed_ = -1;
    Vec3 lastFeet_;
    bool feetKnown_ = false;
    float walked_ = 0;
    int step_ = 0;
};

}  // namespace tw
