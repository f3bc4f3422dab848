#include "game/flow/effects/EnableAfterSec.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"

void EnableAfterSec::Bind(tw::Operations<EnableAfterSec>& ops) {
    ops.Add("EnableThisGameObject", &EnableAfterSec::EnableThisGameObject);
}

void EnableAfterSec::Start() { gameObject().Get<tw::ui::Button>().interactable = false; }

void EnableAfterSec::Update() {
    time -= engine().deltaTime();
    if (time < 0) EnableThisGameObject();
}

void EnableAfterSec::EnableThisGameObject() { gameObject().Get<tw::ui::Button>().interactable = true; }
