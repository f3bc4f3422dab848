#pragma once
// Turns window pointer input into widget events: hit-tests the topmost
// raycast-target widget under the pointer (canvas sort order, active flags
// and RectMask clipping respected, the same layout the UI renderer draws)
// and hands enter / exit / down / up / click / drag / scroll to the
// PointerHandlers on it or its ancestors. Kept per engine.
//
// Raycast targets: visible pictures (an enabled Image whose colour is not
// fully transparent) on a canvas with a GraphicRaycaster, and any object
// holding a PointerHandler. Down, up and click go to every handler on the
// first object up from the target that has any (a button and its hold
// trigger both hear them); a drag to the first handler whose OnBeginDrag
// accepts (a drag taken by another object, a scrolling list, cancels the
// click); the wheel to the first whose OnScroll accepts.
#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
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
    // Whether the pointer is over a raycast target (so a click there is
    // not a shot).
    bool overWidget() const;
    // The raycast target under the pointer, or null.
    GameObject* hovered() const;

    // Pixels the pointer travels with a button down before it is a drag.
    static constexpr float kDragThreshold = 10;

    // --- touch: a pointer per finger, by the backend's finger id, beside
    // the mouse's. A finger presses, drags and clicks as the left button
    // does, on its own: one can hold a button while another drags. It has
    // no hover: the widget under it hears enter at down and exit at up.
    // Down says whether it landed on a raycast target (false: the free
    // area, where a level looks).
    bool FingerDown(long id, float x, float y, float windowW, float windowH);
    void FingerMove(long id, float x, float y, float windowW, float windowH);
    void FingerUp(long id, float x, float y, float windowW, float windowH);
    // Lifts every finger where it is, tapping nothing (the window lost
    // them: focus gone, the app put away).
    void CancelFingers();
    // Whether finger `id` is down on a widget (false when up or on the free area).
    bool fingerOnWidget(long id) const;
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        float x = 0, y = 0, dx = 0, dy = 0;  // y up
        float pressX = 0, pressY = 0;
        Vec2 screen;
        Ref<GameObject> pressed;
        std::vector<Ref<Component>> chain;
        Ref<Component> dragging;
        bool dragTried = false;
        bool clickEligible = false;
        bool onWidget = false;
    };
    GameObject* TopAt(Vec2 p, Vec2 screen) const;
    std::vector<Ref<Component>> ChainOf(GameObject* hit) const;
    PointerEvent EventAt(const Component& handler, int button, Vec2 p, Vec2 d, Vec2 screen) const;
    PointerEvent FingerEvent(const Component& handler, const Finger& f) const;
    template <class Fn>
    void ToAllAt(const Ref<GameObject>& object, const char* what, bool ending, const Finger& f, Fn&& fn);

    static constexpr int kButtons = 3;
    std::vector<Ref<Component>> ChainAt() const;
    PointerEvent EventFor(const Component& handler, int button) const;
    // Every live handler on `object` hears `what`; an ending (up) reaches
    // handlers hidden since the press too.
    template <class Fn>
    void ToAll(const Ref<GameObject>& object, const char* what, bool ending, Fn&& fn);
    void SetHover(std::vector<Ref<Component>> chain);

    tw::Engine* engine_ = nullptr;
    float x_ = 0, y_ = 0, windowW_ = 0, windowH_ = 0;  // y up
    float dx_ = 0, dy_ = 0;
    float wheel_ = 0;
    bool havePosition_ = false;
    std::vector<Ref<Component>> hoverChain_;
    Ref<GameObject> pressed_[kButtons];
    bool clickEligible_[kButtons] = {};
    float pressX_[kButtons] = {}, pressY_[kButtons] = {};
    std::vector<Ref<Component>> pressChain_;  // the left button's, for a drag
    Ref<Component> dragging_;
    bool dragTried_ = false;
    std::map<long, Finger> fingers_;
};

}  // namespace tw::ui
