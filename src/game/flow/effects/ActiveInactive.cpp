/*
 * Hides its object at start if the stored FirstRun is non-zero; a missing value counts as 0.
 */
#include "game/flow/effects/ActiveInactive.h"

#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"

void ActiveInactive::Start() {
    gameObject().SetActive(true);
    if (tw::PlayerPrefs::GetInt(StaticKey::FirstRun, 0) != 0) gameObject().SetActive(false);
}
