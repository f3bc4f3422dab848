/*
 * Sends each finger event to the pointer dispatcher and, for fingers that went down off the
 * widgets, also turns their drags into look motion. Which fingers look is decided once, on Down,
 * and remembered by id in an engine slot until Up or ReleaseFingers.
 */
#include "engine/backend/TouchInput.h"

#include <map>

#include "engine/backend/InputState.h"
#include "engine/ui/PointerDispatcher.h"

namespace tw::backend {
namespace {

struct Place {
    float x = 0, y = 0;
};
// The free-area fingers, by id, where each was last seen.
struct LookFingers {
    std::map<long, Place> at;
};

}  // namespace

void Backend::Touch(Engine& engine, TouchPhase phase, long finger, float x, float y) {
    RouteTouch(engine, phase, finger, x, y, windowSize());
}

void RouteTouch(Engine& engine, TouchPhase phase, long finger, float x, float y, Size window) {
    InputState& input = InputState::Of(engine);
    auto& pointer = ui::PointerDispatcher::Of(engine);
    auto& look = engine.Slot<LookFingers>().at;
    const auto w = static_cast<float>(window.width), h = static_cast<float>(window.height);
    input.NoteDevice(InputDevice::Touch);
    switch (phase) {
        case TouchPhase::Down:
            // Drops a leftover entry under the same id; otherwise a finger now landing on a widget
            // would turn the view as well.
            look.erase(finger);
            if (!pointer.FingerDown(finger, x, y, w, h)) look[finger] = {x, y};
            break;
        case TouchPhase::Move:
            if (auto it = look.find(finger); it != look.end()) {
                input.TouchLook(x - it->second.x, y - it->second.y);
                // The next move is measured from here: 100 to 110 to 115 looks by 10 and then 5,
                // not 10 and then 15.
                it->second = {x, y};
            }
            pointer.FingerMove(finger, x, y, w, h);
            break;
        case TouchPhase::Up:
            if (auto it = look.find(finger); it != look.end()) {
                // The stretch between the last move and the lift still counts as look.
                input.TouchLook(x - it->second.x, y - it->second.y);
                look.erase(it);
            }
            pointer.FingerUp(finger, x, y, w, h);
            break;
    }
}

void ReleaseFingers(Engine& engine) {
    // With its entry gone, a finger still on the glass turns nothing until it goes down again.
    engine.Slot<LookFingers>().at.clear();
    ui::PointerDispatcher::Of(engine).CancelFingers();
}

}  // namespace tw::backend
