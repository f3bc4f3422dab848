#include "game/training/StepHint.h"

#include "platform/Engine.h"
#include "platform/Input.h"

void StepHint::Refresh() {
    const tw::Input& input = tw::Input::Of(engine());
    const tw::InputDevice device = input.lastDevice();
    // Built every frame (a rebound key shows at once); written only on change.
    if (text) {
        std::string words = TrainingStepText(step, input, device);
        if (text->text != words) text->text = std::move(words);
    }
    if (nextLabel) {
        std::string label = TrainingNextLabel(device);
        if (nextLabel->text != label) nextLabel->text = std::move(label);
    }
}
