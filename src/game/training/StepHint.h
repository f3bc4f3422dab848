#pragma once
// One training step card's words: its instruction and its NEXT button's
// label, rewritten for the device the player is using as soon as it changes.
#include "game/training/TrainingSteps.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class StepHint final : public tw::Behaviour<StepHint> {
public:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();

    TrainingStep step = TrainingStep::Look;
    tw::Ref<tw::ui::Text> text;
    tw::Ref<tw::ui::Text> nextLabel;
};
