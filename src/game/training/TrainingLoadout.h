#pragma once
// Arms the player kit for the range: the equipped guns with a training
// supply of ammunition, and a few grenades to try.
#include "platform/Object.h"

class TrainingLoadout final : public tw::Behaviour<TrainingLoadout> {
public:
    void Awake() override;

    int primaryAmmo = 120;
    int secondaryAmmo = 60;
    int grenades = 3;
    // Lent as the second gun when none is equipped, so switching can be tried.
    int loanerWeapon = 0;
};
