#pragma once
// Seeds the stored settings on the very first start of the game.
#include "platform/Object.h"

class CreatePlayerPrefab final : public tw::Behaviour<CreatePlayerPrefab> {
public:
    void Start() override;
    // The first-run step: does nothing once GameFirstRun is set.
    static void RunFirstRunStep();
};
