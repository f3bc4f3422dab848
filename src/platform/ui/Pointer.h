#pragma once
// Pointer (mouse, touch) events as widgets receive them. A component that
// wants them derives from PointerHandler besides its Behaviour; the engine's
// pointer dispatcher hit-tests the topmost widget under the pointer and
// hands each event to the first handler on it or its ancestors.
#include "platform/ui/Vec2.h"

namespace tw::ui {

struct PointerEvent {
    Vec2 position;   // canvas units, origin at the canvas's bottom left
    Vec2 delta;      // canvas units moved since the last event
    float wheel = 0; // wheel steps, positive away from the player
    int button = 0;  // 0 left, 1 right, 2 middle
    Vec2 canvasSize; // the size of the canvas `position` is in, canvas units
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Return false from OnBeginDrag to let an ancestor take the drag.
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Return false to pass the wheel on to an ancestor.
    virtual bool OnScroll(const PointerEvent&) { return false; }
};

}  // namespace tw::ui
