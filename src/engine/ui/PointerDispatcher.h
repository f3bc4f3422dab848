#pragma once
// Turns window pointer input into widget events: hit-tests the topmost
// raycast-target widget under the pointer (canvas sort order, active flags
// and RectMask clipping respected, the same layout the UI renderer draws)
// and hands enter / exit / down / up / click / drag / scroll to the first
// PointerHandler on it or its ancestors. Kept per engine.
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ui/Pointer.h"

namespace tw::ui {

class PointerDispatcher {
public:
    static PointerDispatcher& Of(tw::Engine& engine);

    // Window pixels, origin at the top left, in a window of windowW x windowH.
    void Move(float x, float y, float windowW, float windowH);
    // 0 left, 1 right, 2 middle.
    void Button(int button, bool down);
    // Steps, positive away from the player.
    void Wheel(float steps);
    // Whether the pointer is over a widget that takes pointer input (so a
    // click there is not a shot).
    bool overWidget() const;

private:
    void Refresh();

    tw::Engine* engine_ = nullptr;
    float x_ = 0, y_ = 0, windowW_ = 0, windowH_ = 0;
    bool havePosition_ = false;
    Ref<GameObject> hover_;      // topmost widget under the pointer
    Ref<GameObject> pressed_[3]; // widget a button went down on
    Ref<GameObject> dragging_;   // handler object that took the drag
    int dragButton_ = -1;
    Vec2 lastCanvas_{};
    Vec2 pressCanvas_[3]{};
    bool dragStarted_ = false;
};

}  // namespace tw::ui
