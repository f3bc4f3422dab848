#pragma once
// The training target: the player's weapon hands it each hit's damage, and
// it passes that on to the scene's Training controller.
#include "platform/Damage.h"
#include "platform/Object.h"

class HitTarget final : public tw::Behaviour<HitTarget>, public tw::ShotTarget {
public:
    void ApplyDamage(float damage) override;
};
