#pragma once
// A scrolling viewport: its object's rectangle shows part of `content`
// (a child, usually a LayoutGroup) and moves it by dragging, the mouse
// wheel, and the navigation keys while the view is focused (the currently
// selected element lies inside it). Give the viewport a RectMask to clip.
//
// Offsets are in canvas units from the start (the top of a column, the
// left of a row) and kept between 0 and how far the content overhangs the
// viewport. Pointer drags and the wheel arrive through PointerHandler (the
// engine's pointer dispatcher); the keys come from tw::Input.
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

class ScrollRect final : public Behaviour<ScrollRect>, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 80;  // canvas units per wheel notch
    float keyStep = 80;    // per arrow key

    void Update() override;  // the navigation keys, while focused

    // The pointer moved by `delta` canvas units (y up) while held down:
    // the content follows it.
    void DragBy(Vec2 delta);
    // Wheel notches, positive away from the player (towards the start).
    void ScrollBy(float notches);
    void ScrollTo(Vec2 offset);

    bool OnBeginDrag(const PointerEvent&) override { return true; }
    void OnDrag(const PointerEvent& e) override { DragBy(e.delta); }
    // Passed on to an outer list when this one has nowhere to go.
    bool OnScroll(const PointerEvent& e) override;

    Vec2 offset() const { return offset_; }
    // How far the content can move: its size past the viewport, at least 0.
    Vec2 maxOffset() const;
    Vec2 viewportSize() const;
    bool focused() const;

private:
    void Apply();
    Vec2 offset_;
};

}  // namespace tw::ui
