#pragma once
// TEMPORARY stand-in for the pointer dispatcher (being written on its own
// branch): the same interface, remembering only where the pointer is.
#include "platform/Engine.h"

namespace tw::ui {

class PointerDispatcher {
public:
    static PointerDispatcher& Of(tw::Engine& engine);

    // Window pixels, origin at the top left, in a window of windowW x windowH.
    void Move(float x, float y, float windowW, float windowH);
    // 0 left, 1 right, 2 middle.
    void Button(int button, bool down);
    void Wheel(float steps);
    bool overWidget() const { return false; }

    float x_ = 0, y_ = 0;
};

}  // namespace tw::ui
