/*
 * Ties an offer screen's countdown to the level's outcome: enabling the object switches its
 * CountdownAnimation on, StopAnimation switches it off, and the two completion operations pass the
 * end on to the GameController.
 */
#include "game/level/RemaninTimeEnd.h"

#include "game/level/CountdownAnimation.h"
#include "game/level/GameController.h"

namespace {
// Looked up at each call, so no pointer outlives its scene; a scene without a controller throws.
GameController& Controller() {
    if (auto* c = tw::Engine::Get().FindComponent<GameController>()) return *c;
    throw tw::MissingObject("no GameController in this scene");
}
}  // namespace

void RemaninTimeEnd::Bind(tw::Operations<RemaninTimeEnd>& ops) {
    ops.Add("RemaningTimeCompleteForLevelFail", &RemaninTimeEnd::RemaningTimeCompleteForLevelFail)
        .Add("RemaningTimeCompleteFor2XReward", &RemaninTimeEnd::RemaningTimeCompleteFor2XReward)
        .Add("StopAnimation", &RemaninTimeEnd::StopAnimation);
}

void RemaninTimeEnd::OnEnable() {
    // An object without a CountdownAnimation is left as it is.
    if (auto* countdown = gameObject().GetComponent<CountdownAnimation>()) countdown->SetEnabled(true);
}

void RemaninTimeEnd::RemaningTimeCompleteForLevelFail() { Controller().CallFaildScreen(); }
void RemaninTimeEnd::RemaningTimeCompleteFor2XReward() { Controller().CallCompleteScreen(); }

void RemaninTimeEnd::StopAnimation() {
    if (auto* countdown = gameObject().GetComponent<CountdownAnimation>()) countdown->SetEnabled(false);
}
