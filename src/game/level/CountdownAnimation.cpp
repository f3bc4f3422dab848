/*
 * Runs the countdown as a routine restarted on each enable, with real-time waits that a time scale
 * of 0 does not hold up.
 */
#include "game/level/CountdownAnimation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

void CountdownAnimation::OnEnable() { StartRoutine(Run()); }

void CountdownAnimation::ShowLeft(float left) {
    if (display) display->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void CountdownAnimation::FireEndEvent() {
    if (endEvent.empty()) return;
    std::string error;
    if (engine().InvokeOperation(gameObject(), endEvent, std::nullopt, &error) != tw::Engine::InvokeResult::Ok &&
        !error.empty()) {
        tw::Log::Error("countdown end event: " + error);
    }
}

tw::Routine CountdownAnimation::Run() {
    // With seconds at 2.5 the text shows 3, 2, 1 and the waits are 1, 1 and 0.5 s, so the total
    // stays exact; then it shows 0.
    for (float left = seconds; left > 0; left -= 1.0f) {
        ShowLeft(left);
        co_await tw::WaitRealtime(std::fmin(1.0f, left));
    }
    ShowLeft(0);
    FireEndEvent();
}
