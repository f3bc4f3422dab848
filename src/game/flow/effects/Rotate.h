#pragma once
// Turns its object about the world up axis at a steady rate.
#include "platform/Object.h"

class Rotate final : public tw::Behaviour<Rotate> {
public:
    void Update() override;

    float rotationsPerSecond = 0.1f;
};
