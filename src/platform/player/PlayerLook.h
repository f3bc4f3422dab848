#pragma once
// The player kit's look ("FPS Camera"): yaw and pitch from mouse or touch
// deltas scaled by the sensitivity; keeps the camera at the character's
// eyes.
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace tw {

class PlayerLook final : public Behaviour<PlayerLook> {
public:
    float sensitivity = 5.0f;   // the level sets AIMSensitivity x 10
    float eyeHeight = 0.7f;     // above the character's centre
    float minPitch = -80.0f, maxPitch = 80.0f;
    float baseFieldOfView = 60.0f;

    void Start() override;
    void Update() override;

    // Degrees per unit of input = sensitivity x 0.1.
    void AddLookInput(float dx, float dy);
    // Turns the view exactly onto a world point, at once.
    void AimAt(const Vec3& worldPoint);
    void SetZoom(float zoom);  // 1 = no zoom
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void SetAngles(float pitch, float yaw);

    Camera& camera() const;
    // The eye position this frame (the character's, raised by eyeHeight).
    Vec3 EyePosition() const;
    // Places the camera at the eyes with the current angles.
    void Follow();

private:
    float yaw_ = 0, pitch_ = 0;
    bool anglesSet_ = false;
};

}  // namespace tw
