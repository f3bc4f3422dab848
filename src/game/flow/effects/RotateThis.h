#pragma once
// Turns its object about its own axes: Angles degrees per second per unit
// of speed.
#include "platform/Math.h"
#include "platform/Object.h"

class RotateThis final : public tw::Behaviour<RotateThis> {
public:
    void Update() override;

    float SpeedOfRotation = 10;
    tw::Vec3 Angles;
};
