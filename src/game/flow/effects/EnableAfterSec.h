#pragma once
// Keeps the button on its object locked for `time` seconds of game time.
#include "platform/Object.h"

class EnableAfterSec final : public tw::Behaviour<EnableAfterSec> {
public:
    static void Bind(tw::Operations<EnableAfterSec>& ops);

    void Start() override;
    void Update() override;
    void EnableThisGameObject();

    float time = 0;  // seconds of lock left
};
