#pragma once
// An object shown only until the player has started a first level (or the
// ads facade has started once): a first-run hint.
#include "platform/Object.h"

class ActiveInactive final : public tw::Behaviour<ActiveInactive> {
public:
    void Start() override;
};
