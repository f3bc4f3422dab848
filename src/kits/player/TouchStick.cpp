/*
 * Turns a finger's drag into input axes held in an engine slot, where Push reads them without
 * needing the stick; Release zeroes them.
 */
#include "platform/player/TouchStick.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
struct StickPush {
    InputAxes axes;
};
}  // namespace

InputAxes TouchStick::Push(Engine& engine) { return engine.Slot<StickPush>().axes; }

void TouchStick::OnPointerDown(const ui::PointerEvent& e) {
    origin_ = e.position;
    held_ = true;
}

void TouchStick::OnDrag(const ui::PointerEvent& e) {
    if (!held_ || radius <= 0) return;
    ui::Vec2 d = e.position - origin_;
    const float length = std::hypot(d.x, d.y);
    // Past the rim the offset keeps its direction: at radius 50, a drag of (60, 80) becomes (30,
    // 40), giving axes (0.6, 0.8).
    if (length > radius) d = d * (radius / length);
    engine().Slot<StickPush>().axes = {std::clamp(d.x / radius, -1.0f, 1.0f), std::clamp(d.y / radius, -1.0f, 1.0f)};
    if (knob) knob->transform().localPosition = {d.x, d.y, 0};
}

void TouchStick::Release() {
    held_ = false;
    engine().Slot<StickPush>().axes = {};
    if (knob) knob->transform().localPosition = {0, 0, 0};
}

}  // namespace tw
