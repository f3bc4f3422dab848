#pragma once
// The tween package as the game sees it: one coordinate of an object's
// local position moved to a value over a duration, after a delay, with an
// easing and a call on completion. Tweens run on game time, so they stop
// while the game is paused, and die with their object.
#include <functional>

#include "platform/Object.h"

namespace tw::tween {

enum class Axis { X, Y, Z };
enum class Ease { Linear };

struct Move {
    Axis axis = Axis::X;
    float to = 0;
    float duration = 0;  // seconds; 0 jumps on the first step after the delay
    float delay = 0;     // seconds before the move starts
    Ease ease = Ease::Linear;
    bool snapping = false;  // round every step to whole units
    std::function<void()> onComplete;
};

// Starts `move` on `object`; the start value is the coordinate where the
// delay ends. Returns an id for Kill. Tweens already running on the object
// keep running (the last write of a frame wins).
int MoveLocal(GameObject& object, Move move);
// Stops a running tween without its completion call; unknown ids are ignored.
void Kill(GameObject& object, int id);
// How many tweens run on `object` now.
int Running(const GameObject& object);

}  // namespace tw::tween
