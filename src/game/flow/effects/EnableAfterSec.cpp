#include "game/flow/effects/EnableAfterSec.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"

void EnableAfterSec::Bind(tw::Operations<EnableAfterSec>& ops) {
    ops.Add("EnableThisGameObject", &EnableAfterSec::EnableThisGameObject);
}

// The countdown unlocks once `time` falls below 0, so lock time is left
// while it is 0 or more.
void EnableAfterSec::OnEnable() {
    if (time >= 0) Lock();
}

// The lock again at the object's start, for a scene that set `time` below 0.
void EnableAfterSec::Start() { Lock(); }

void EnableAfterSec::Update() {
    time -= engine().deltaTime();
    if (time < 0) EnableThisGameObject();
}

void EnableAfterSec::Lock() { gameObject().Get<tw::ui::Button>().interactable = false; }

void EnableAfterSec::EnableThisGameObject() { gameObject().Get<tw::ui::Button>().interactable = true; }
