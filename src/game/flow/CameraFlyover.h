#pragma once
// A camera move for a cut-scene: the object glides from one point to
// another over `duration` seconds of game time, easing in and out, rising
// on a gentle arc and always facing `focus`.
#include "platform/Math.h"
#include "platform/Object.h"

class CameraFlyover final : public tw::Behaviour<CameraFlyover> {
public:
    void Update() override;

    // Starts the move over from `from`.
    void Play(const tw::Vec3& from, const tw::Vec3& to, const tw::Vec3& focus);
    // Where the move stands after `t` of its duration (0..1).
    tw::Vec3 PositionAt(float t) const;
    float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }

    float duration = 10;
    float arcHeight = 6;  // metres above the straight line at the middle
    tw::Vec3 from, to, focus;

private:
    void Place(float t);
    float elapsed_ = 0;
};
