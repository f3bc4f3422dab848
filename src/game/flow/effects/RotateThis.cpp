/*
 * Multiplies each frame's step on the right of the local rotation, which makes it turn about the
 * object's own axes.
 */
#include "game/flow/effects/RotateThis.h"

#include "platform/Engine.h"

void RotateThis::Update() {
    const tw::Vec3 step = Angles * (engine().deltaTime() * SpeedOfRotation);
    if (step.x == 0 && step.y == 0 && step.z == 0) return;
    tw::Transform& t = transform();
    t.localRotation = (t.localRotation * tw::Quat::Euler(step)).Normalized();
}
