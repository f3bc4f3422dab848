/*
 * Holds the view's pitch and yaw and keeps camera and body in line with them. New angles pass
 * through SetAngles, which ends in Follow: it puts the camera at the eye, turns it and hands the
 * yaw to FpsPlayer. Positive pitch looks down.
 */
#include "platform/player/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "kits/player/PlayerParts.h"
#include "platform/player/FpsPlayer.h"

namespace tw {

void PlayerLook::Start() {
    // Angles set before Start win over the placed rotation.
    if (!anglesSet_) {
        // Face where the character was placed.
        Vec3 f = transform().rotation().Forward();
        // Facing +Z is yaw 0 and facing +X is 90.
        yaw_ = std::atan2(f.x, f.z) * kRadToDeg;
        pitch_ = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
        anglesSet_ = true;
    }
    if (auto* cam = gameObject().GetComponent<Camera>()) cam->fieldOfView = baseFieldOfView;
    Follow();
}

void PlayerLook::Update() { Follow(); }

void PlayerLook::AddLookInput(float dx, float dy) {
    float k = sensitivity * 0.1f;
    // At sensitivity 2, a dx of 10 turns 2 degrees. The configured pitch limits apply here, while
    // SetAngles has only its own wider stop short of vertical.
    SetAngles(std::clamp(pitch_ - dy * k, minPitch, maxPitch), yaw_ + dx * k);
}

void PlayerLook::SetAngles(float pitch, float yaw) {
    pitch_ = std::clamp(pitch, -89.9f, 89.9f);
    yaw_ = std::fmod(yaw, 360.0f);
    anglesSet_ = true;
    Follow();
}

void PlayerLook::AimAt(const Vec3& worldPoint) {
    // Brings the camera up to date with the body before the direction is measured.
    Follow();
    Vec3 d = worldPoint - EyePosition();
    float len = d.Length();
    if (len < 1e-6f) return;
    SetAngles(-std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg, std::atan2(d.x, d.z) * kRadToDeg);
}

// A base view of 60 at zoom 4 becomes 15; zooms below 1 count as 1.
void PlayerLook::SetZoom(float zoom) { camera().fieldOfView = baseFieldOfView / std::max(1.0f, zoom); }

Camera& PlayerLook::camera() const { return gameObject().Get<Camera>(); }

Vec3 PlayerLook::EyePosition() const {
    if (auto* body = player::PlayerPart(gameObject(), "FPS Player"); body && body != &gameObject()) {
        return body->transform().position() + Vec3{0, eyeHeight, 0};
    }
    return transform().position();
}

void PlayerLook::Follow() {
    transform().SetPosition(EyePosition());
    transform().SetRotation(Quat::Euler(pitch_, yaw_));
    if (auto* p = player::PlayerPartComponent<FpsPlayer>(gameObject(), "FPS Player")) p->SetYaw(yaw_);
}

}  // namespace tw
