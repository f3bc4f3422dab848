/*
 * Adds a world-axis turn each frame: 0.1 rotations per second over 0.02 s is 0.72 degrees.
 */
#include "game/flow/effects/Rotate.h"

#include "platform/Engine.h"

void Rotate::Update() {
    const float degrees = rotationsPerSecond * engine().deltaTime() * 360.0f;
    if (degrees == 0) return;
    tw::Transform& t = transform();
    t.SetRotation((tw::Quat::AxisAngle({0, 1, 0}, degrees) * t.rotation()).Normalized());
}
