#pragma once
// A focus a gamepad moves between the widgets a player could press on the
// screen now: every active, interactable Button, Toggle and Slider that is
// on screen and not covered by another canvas's widgets (a pop-up, the ads'
// overlay). A direction goes to the nearest one that way, submit presses
// the focused one (flips a toggle), left and right move a focused slider,
// cancel presses the screen's FocusCancel button. The focus starts on a
// FocusDefault widget (platform/ui/Focus.h), else the first in reading
// order, whenever the focused one is gone and whenever a default appears;
// one covered by a pop-up gets it back when the pop-up goes.
// It is drawn (shown) only while the gamepad is the device in use. Kept
// per engine.
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

// One frame's navigation, from whichever device gives it.
struct NavInput {
    int dx = 0, dy = 0;   // a step: -1, 0 or 1 each; dy 1 is up
    bool submit = false;  // A
    bool cancel = false;  // B
    bool shown = false;   // the gamepad is the device in use: draw the focus
};

// A widget the focus can land on, in window pixels (y up).
struct FocusCandidate {
    GameObject* object = nullptr;
    Rect rect;
    bool isDefault = false, isCancel = false;
};

class FocusNavigator {
public:
    static FocusNavigator& Of(Engine& engine) { return engine.Slot<FocusNavigator>(); }

    struct Result {
        bool submitted = false;  // a widget was pressed
        bool cancelled = false;  // a cancel button was pressed
    };
    // One frame in a window of `screen` pixels. `active` false (play is on,
    // the look is the stick's) hides the focus and does nothing.
    Result Step(Engine& engine, Vec2 screen, const NavInput& in, bool active);

    // Catches up with what changed since the last Step (a screen shown or
    // hidden by this frame's game code): the focus moves off a widget gone.
    // Presses nothing. For drawing and for asking.
    void Refresh(Engine& engine, Vec2 screen);

    // The focused widget, drawn or not; null when there is none.
    GameObject* focused() const { return focused_.get(); }
    // The widget to draw the focus frame on, null while hidden.
    GameObject* shownFocus() const { return shown_ ? focused_.get() : nullptr; }

    // The candidates on screen now, in draw order.
    static std::vector<FocusCandidate> Candidates(Engine& engine, Vec2 screen);
    // The nearest candidate from `from` in direction (dx, dy), null when
    // none lies that way: level with it across the direction, or within
    // about 60 degrees of it. Distance along the direction counts once, the
    // offset across it twice, so a row or column is kept where one goes on.
    static const FocusCandidate* Nearest(const std::vector<FocusCandidate>& all, const Rect& from, int dx, int dy);
    // Where the focus starts: a FocusDefault, else the first non-cancel
    // widget in reading order (top to bottom, then left to right), else
    // the first at all.
    static const FocusCandidate* Default(const std::vector<FocusCandidate>& all);

private:
    const FocusCandidate* Settle(const std::vector<FocusCandidate>& all);

    Ref<GameObject> focused_;
    Ref<GameObject> covered_;  // the focus before a pop-up covered it
    bool shown_ = false;
    bool padInUse_ = false;  // as of the last frame
    std::vector<Ref<GameObject>> defaultsSeen_;  // last frame's FocusDefault candidates
};

}  // namespace tw::ui
