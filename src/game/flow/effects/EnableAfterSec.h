#pragma once
// Keeps the button on its object locked for `time` seconds of game time,
// counted while the object is shown. The lock holds from the moment the
// component is enabled (the end of its scene's build, or its object being
// shown), not from its Start: pointer input comes before new components
// start in a frame, so a click on the frame a card appears would pass.
#include "platform/Object.h"

class EnableAfterSec final : public tw::Behaviour<EnableAfterSec> {
public:
    static void Bind(tw::Operations<EnableAfterSec>& ops);

    // Locks the button while lock time is left; once it has run out the
    // button stays open when its object is shown again.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void EnableThisGameObject();

    float time = 0;  // seconds of lock left

private:
    void Lock();
};
