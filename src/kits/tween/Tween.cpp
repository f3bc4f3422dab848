/*
 * Moves one local coordinate of an object over time. The free functions find the object's
 * TweenRunner, which MoveLocal creates on first need, and Update then advances its list each
 * frame, writing positions and dropping finished moves before their completion calls run.
 */
#include "kits/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace tw::tween {

int MoveLocal(GameObject& object, Move move) {
    auto* runner = object.GetComponent<TweenRunner>();
    if (!runner) runner = &object.AddComponent<TweenRunner>();
    return runner->Add(std::move(move));
}

// Ids are counted per runner, so an id is only meaningful with the object it came from. An unknown
// id does nothing.
void Kill(GameObject& object, int id) {
    if (auto* runner = object.GetComponent<TweenRunner>()) runner->Remove(id);
}

// Includes moves still waiting out their delay.
int Running(const GameObject& object) {
    auto* runner = object.GetComponent<TweenRunner>();
    return runner ? runner->count() : 0;
}

int TweenRunner::Add(Move move) {
    Running r;
    r.id = nextId_++;
    r.move = std::move(move);
    tweens_.push_back(std::move(r));
    return tweens_.back().id;
}

void TweenRunner::Remove(int id) {
    std::erase_if(tweens_, [id](const Running& r) { return r.id == id; });
}

float TweenRunner::Coordinate(Axis axis) const {
    const Vec3& p = transform().localPosition;
    switch (axis) {
        case Axis::Y: return p.y;
        case Axis::Z: return p.z;
        case Axis::X:
        default: return p.x;
    }
}

void TweenRunner::SetCoordinate(Axis axis, float value) {
    Vec3 p = transform().localPosition;
    (axis == Axis::Y ? p.y : axis == Axis::Z ? p.z : p.x) = value;
    transform().localPosition = p;  // through the field, so the kept world pose is refreshed
}

void TweenRunner::Update() {
    float dt = engine().deltaTime();
    if (dt <= 0 || tweens_.empty()) return;
    // Completion calls may start new tweens on this object: collect the
    // finished ones first, call them after the list is settled.
    std::vector<std::function<void()>> done;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        Running& r = *it;
        float step = dt;
        if (!r.started) {
            r.waited += step;
            if (r.waited < r.move.delay) {
                ++it;
                continue;
            }
            // With a delay of 0.1 and frames of 0.04, the third frame brings `waited` to 0.12 and
            // the move starts 0.02 in.
            step = r.waited - r.move.delay;  // the part of this frame after the delay
            r.started = true;
            // Read after the delay, not in Add, so the move starts from wherever the object is by
            // then.
            r.from = Coordinate(r.move.axis);
        }
        r.elapsed += step;
        // A duration of 0 finishes on its first step; the cap keeps a long frame from
        // overshooting.
        float t = r.move.duration > 0 ? std::min(1.0f, r.elapsed / r.move.duration) : 1.0f;
        float value = r.from + (r.move.to - r.from) * t;  // linear: the only easing
        if (r.move.snapping) value = std::round(value);
        SetCoordinate(r.move.axis, value);
        if (t >= 1.0f) {
            // Moved out before the erase destroys its owner. Once collected, it runs even if an
            // earlier completion call removes this id.
            if (r.move.onComplete) done.push_back(std::move(r.move.onComplete));
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : done) fn();
}

}  // namespace tw::tween
