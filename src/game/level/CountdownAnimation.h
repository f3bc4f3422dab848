#pragma once
// A countdown "animation": while enabled it counts `seconds` of real time
// down into an optional text, then fires its end event, an operation
// called by name on its own object (as an animation event would).
#include <string>

#include "platform/Ui.h"

class CountdownAnimation final : public tw::Behaviour<CountdownAnimation> {
public:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

    float seconds = 10.0f;
    std::string endEvent;
    tw::Ref<tw::ui::Text> display;

private:
    tw::Routine Run();
    void ShowLeft(float left);
    void FireEndEvent();
};
