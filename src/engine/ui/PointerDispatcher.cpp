/*
 * Turns mouse and finger input in window pixels into enter, exit, down, up, click, drag and scroll
 * calls on pointer handlers. A point is resolved to the topmost widget there, then to the chain of
 * enabled handlers from that widget up to its canvas, and each handler gets an event in its own
 * canvas's units. The mouse shares one position, hover chain and drag, while each finger carries
 * its own state in fingers_ from down to up. Of has to be called first, as it sets the engine the
 * input methods use, and buttons and the wheel are ignored until a Move has given a position.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/InputTape.h"
#include "engine/ui/UiLayout.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace tw::ui {

namespace {

// A live handler. Endings (exit, up) reach one that has just been hidden
// too, so a button hidden by its own press does not stay lit or held.
PointerHandler* HandlerOf(const Ref<Component>& ref, bool ending = false) {
    Component* c = ref.get();
    if (!c || c->destroyed() || (!ending && !c->isActiveAndEnabled())) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

bool HasHandler(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

// A visible picture without a handler is a target too, so it blocks what lies beneath it. A
// handler makes its object a target even with no picture.
bool IsTarget(const GameObject& o) {
    if (const auto* img = o.GetComponent<Image>(); img && img->enabled() && img->raycastTarget && img->color.a > 0) {
        return true;
    }
    return HasHandler(o);
}

// Runs one handler call; a failing handler is logged and the input goes on.
template <class Fn>
auto Deliver(const Component& c, const char* what, Fn&& fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(c.TypeName()) + " on \"" + c.gameObject().Path() + "\": " + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(c.TypeName()) + " on \"" + c.gameObject().Path() + "\": " + what + " failed");
    }
    // A failed call yields an empty result: false for begin drag and scroll, so the search goes on
    // to the next handler in the chain.
    return decltype(fn())();
}

bool Contains(const std::vector<Ref<Component>>& v, const Ref<Component>& r) {
    return std::find(v.begin(), v.end(), r) != v.end();
}

}  // namespace

PointerDispatcher& PointerDispatcher::Of(tw::Engine& engine) {
    auto& d = engine.Slot<PointerDispatcher>();
    d.engine_ = &engine;
    return d;
}

std::vector<Ref<Component>> PointerDispatcher::ChainAt() const { return ChainOf(hovered()); }

std::vector<Ref<Component>> PointerDispatcher::ChainOf(GameObject* hit) const {
    std::vector<Ref<Component>> chain;
    // Innermost first, with the canvas object's own handlers included before the walk stops. The
    // front of the chain is what takes a press: hitting a plain picture inside a button gives the
    // button.
    for (GameObject* o = hit; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) chain.emplace_back(c.get());
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return chain;
}

// Searched afresh at the last known position, so widgets shown, hidden or moved since the last
// Move are taken into account.
GameObject* PointerDispatcher::hovered() const {
    if (!havePosition_) return nullptr;
    return TopAt({x_, y_}, {windowW_, windowH_});
}

GameObject* PointerDispatcher::TopAt(Vec2 p, Vec2 screen) const {
    if (!engine_) return nullptr;
    GameObject* top = nullptr;
    VisitWidgets(*engine_, screen, true, [&](const WidgetVisit& v) {
        if (!v.Covers(p) || (v.clipped && !v.clip.Contains(p))) return;
        if (IsTarget(*v.object)) top = v.object;  // later visits draw on top
    });
    return top;
}

bool PointerDispatcher::overWidget() const { return hovered() != nullptr; }

PointerEvent PointerDispatcher::EventFor(const Component& handler, int button) const {
    return EventAt(handler, button, {x_, y_}, {dx_, dy_}, {windowW_, windowH_});
}

PointerEvent PointerDispatcher::EventAt(const Component& handler, int button, Vec2 p, Vec2 d, Vec2 screen) const {
    PointerEvent e;
    e.button = button;
    e.wheel = wheel_;
    float scale = 1, originY = 0;
    if (GameObject* holder = CanvasObjectOf(handler.gameObject())) {
        const Canvas& canvas = holder->Get<Canvas>();
        const Rect area = CanvasArea(canvas, screen);
        scale = CanvasScale(canvas, screen);
        originY = area.y;
        e.canvasSize = canvas.CanvasRectFor(area.size()).size();
    }
    // The canvas area's bottom edge comes off before scaling: with the area starting at y 60 and
    // scale 2, window point (200, 260) becomes (100, 100). A delta is a difference, so it is
    // scaled but not shifted. Without a canvas both stay in window pixels.
    e.position = Vec2{p.x, p.y - originY} / scale;
    e.delta = d / scale;
    return e;
}

// Calls each pointer handler on this one object, not on its parents. The event is built for button
// 0; callers serving another button overwrite that field in their lambda.
template <class Fn>
void PointerDispatcher::ToAll(const Ref<GameObject>& object, const char* what, bool ending, Fn&& fn) {
    GameObject* o = object.get();
    if (!o) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    }
    // Collected first: a handler may add or remove components.
    for (const auto& ref : handlers) {
        if (auto* h = HandlerOf(ref, ending)) Deliver(*ref.get(), what, [&] { fn(*h, EventFor(*ref.get(), 0)); });
    }
}

// Exits are sent before entries, and a handler in both chains hears nothing: going from a row in a
// list to a button inside that row sends one enter, to the button.
void PointerDispatcher::SetHover(std::vector<Ref<Component>> chain) {
    for (const auto& old : hoverChain_) {
        if (Contains(chain, old)) continue;
        if (auto* h = HandlerOf(old, true)) Deliver(*old.get(), "pointer exit", [&] { h->OnPointerExit(EventFor(*old.get(), 0)); });
    }
    for (const auto& now : chain) {
        if (Contains(hoverChain_, now)) continue;
        if (auto* h = HandlerOf(now)) Deliver(*now.get(), "pointer enter", [&] { h->OnPointerEnter(EventFor(*now.get(), 0)); });
    }
    hoverChain_ = std::move(chain);
}

void PointerDispatcher::Move(float x, float y, float windowW, float windowH) {
    InputTape::Entry tape(*engine_, [&] { return "move " + TapeNum(x) + " " + TapeNum(y) + " " + TapeNum(windowW) + " " + TapeNum(windowH); });
    // Window y counts down from the top, widget y up from the bottom: 100 in a window 720 high
    // becomes 620.
    const float yUp = windowH - y;
    // The first position has nothing to be measured from, so its delta is zero.
    dx_ = havePosition_ ? x - x_ : 0;
    dy_ = havePosition_ ? yUp - y_ : 0;
    x_ = x;
    y_ = yUp;
    windowW_ = windowW;
    windowH_ = windowH;
    havePosition_ = true;
    SetHover(ChainAt());

    // All three are asked because pressed_[0] is emptied when another object takes the drag, while
    // the drag itself goes on.
    if (!pressed_[0] && !dragging_ && pressChain_.empty()) return;  // no button held
    // The straight-line distance from the press, in window pixels whatever the canvas scale: 6
    // across and 8 up counts as 10.
    if (!dragging_ && !dragTried_ &&
        std::hypot(x_ - pressX_[0], y_ - pressY_[0]) >= kDragThreshold) {
        // One attempt for each press. If no handler accepts, the press stays an ordinary one
        // however far the pointer goes, and can still end in a click.
        dragTried_ = true;
        for (const auto& ref : pressChain_) {
            auto* h = HandlerOf(ref);
            if (!h) continue;
            if (Deliver(*ref.get(), "begin drag", [&] { return h->OnBeginDrag(EventFor(*ref.get(), 0)); })) {
                dragging_ = ref;
                break;
            }
        }
        // A drag taken by another handler (a list under a button) ends the press.
        if (dragging_ && !pressed_[0].Is(&dragging_->gameObject())) {
            ToAll(pressed_[0], "pointer up", true, [](PointerHandler& h, PointerEvent e) { h.OnPointerUp(e); });
            // Cleared so that the release sends neither a second up nor a click.
            pressed_[0].Reset();
            clickEligible_[0] = false;
        }
    }
    // The move that starts a drag also delivers its first step, whose delta covers this move and
    // not the whole way from the press.
    if (auto* h = HandlerOf(dragging_)) Deliver(*dragging_.get(), "drag", [&] { h->OnDrag(EventFor(*dragging_.get(), 0)); });
}

void PointerDispatcher::Button(int button, bool down) {
    InputTape::Entry tape(*engine_, [&] { return "button " + std::to_string(button) + (down ? " 1" : " 0"); });
    if (button < 0 || button >= kButtons || !havePosition_) return;
    dx_ = dy_ = 0;
    // The hover is brought up to date before the press or release, since widgets may have changed
    // under a pointer that stayed still.
    std::vector<Ref<Component>> chain = ChainAt();
    SetHover(chain);
    if (down) {
        pressed_[button] = chain.empty() ? Ref<GameObject>() : Ref<GameObject>(&chain.front()->gameObject());
        clickEligible_[button] = true;
        pressX_[button] = x_;
        pressY_[button] = y_;
        // Dragging belongs to button 0; the other buttons just press and click.
        if (button == 0) {
            pressChain_ = chain;
            dragTried_ = false;
            dragging_.Reset();
        }
        ToAll(pressed_[button], "pointer down", false, [button](PointerHandler& h, PointerEvent e) {
            e.button = button;
            h.OnPointerDown(e);
        });
        return;
    }
    // Taken out before the handlers run, so code they call finds the button already released.
    Ref<GameObject> pressed = pressed_[button];
    pressed_[button].Reset();
    ToAll(pressed, "pointer up", true, [button](PointerHandler& h, PointerEvent e) {
        e.button = button;
        h.OnPointerUp(e);
    });
    // A click is a release over the object that took the press.
    if (clickEligible_[button] && !chain.empty() && pressed.Is(&chain.front()->gameObject())) {
        // The chain dates from before the up handlers ran, but with ending false a handler that
        // the up has just hidden gets no click.
        ToAll(pressed, "pointer click", false, [button](PointerHandler& h, PointerEvent e) {
            e.button = button;
            h.OnPointerClick(e);
        });
    }
    clickEligible_[button] = false;
    if (button == 0) {
        // End drag comes last. An object dragged by its own handler keeps its click, so one
        // release over it can bring up, click and end drag, in that order.
        if (auto* h = HandlerOf(dragging_, true)) Deliver(*dragging_.get(), "end drag", [&] { h->OnEndDrag(EventFor(*dragging_.get(), 0)); });
        dragging_.Reset();
        pressChain_.clear();
        dragTried_ = false;
    }
}

void PointerDispatcher::Wheel(float steps) {
    InputTape::Entry tape(*engine_, [&] { return "uiwheel " + TapeNum(steps); });
    if (!havePosition_ || steps == 0 || std::isnan(steps)) return;
    dx_ = dy_ = 0;
    std::vector<Ref<Component>> chain = ChainAt();
    SetHover(chain);
    // Set around the scroll calls because EventAt copies it into the events it builds; cleared
    // afterwards so that later events carry no wheel steps. The innermost handler that returns
    // true takes the scroll.
    wheel_ = steps;
    for (const auto& ref : chain) {
        auto* h = HandlerOf(ref);
        if (h && Deliver(*ref.get(), "scroll", [&] { return h->OnScroll(EventFor(*ref.get(), 0)); })) break;
    }
    wheel_ = 0;
}

PointerEvent PointerDispatcher::FingerEvent(const Component& handler, const Finger& f) const {
    return EventAt(handler, 0, {f.x, f.y}, {f.dx, f.dy}, f.screen);
}

// The finger's counterpart of ToAll: the position, delta and window size come from the finger
// instead of the mouse.
template <class Fn>
void PointerDispatcher::ToAllAt(const Ref<GameObject>& object, const char* what, bool ending, const Finger& f,
                                Fn&& fn) {
    GameObject* o = object.get();
    if (!o) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const auto& ref : handlers) {
        if (auto* h = HandlerOf(ref, ending)) {
            Deliver(*ref.get(), what, [&] { fn(*h, FingerEvent(*ref.get(), f)); });
        }
    }
}

bool PointerDispatcher::FingerDown(long id, float x, float y, float windowW, float windowH) {
    InputTape::Entry tape(*engine_, [&] { return "finger down " + std::to_string(id) + " " + TapeNum(x) + " " + TapeNum(y) + " " + TapeNum(windowW) + " " + TapeNum(windowH); });
    // A down for a finger already down (a lost up): the old press ends first.
    if (fingers_.count(id)) FingerUp(id, x, y, windowW, windowH);
    Finger& f = fingers_[id];
    f.screen = {windowW, windowH};
    f.x = f.pressX = x;
    f.y = f.pressY = windowH - y;
    GameObject* hit = TopAt({f.x, f.y}, f.screen);
    f.onWidget = hit != nullptr;
    f.chain = ChainOf(hit);
    f.pressed = f.chain.empty() ? Ref<GameObject>() : Ref<GameObject>(&f.chain.front()->gameObject());
    f.clickEligible = true;
    // A finger's chain is fixed when it comes down. The handlers entered here get their exit in
    // FingerUp, even if the finger slides elsewhere in between.
    for (const auto& ref : f.chain) {
        if (auto* h = HandlerOf(ref)) {
            Deliver(*ref.get(), "pointer enter", [&] { h->OnPointerEnter(FingerEvent(*ref.get(), f)); });
        }
    }
    ToAllAt(f.pressed, "pointer down", false, f, [](PointerHandler& h, PointerEvent e) { h.OnPointerDown(e); });
    return hit != nullptr;
}

void PointerDispatcher::FingerMove(long id, float x, float y, float windowW, float windowH) {
    InputTape::Entry tape(*engine_, [&] { return "finger fmove " + std::to_string(id) + " " + TapeNum(x) + " " + TapeNum(y) + " " + TapeNum(windowW) + " " + TapeNum(windowH); });
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    f.screen = {windowW, windowH};
    const float yUp = windowH - y;
    f.dx = x - f.x;
    f.dy = yUp - f.y;
    f.x = x;
    f.y = yUp;
    // The same drag rules as in Move, kept per finger, so two fingers can drag two lists at once.
    if (!f.dragging && !f.dragTried && std::hypot(f.x - f.pressX, f.y - f.pressY) >= kDragThreshold) {
        f.dragTried = true;
        for (const auto& ref : f.chain) {
            auto* h = HandlerOf(ref);
            if (!h) continue;
            if (Deliver(*ref.get(), "begin drag", [&] { return h->OnBeginDrag(FingerEvent(*ref.get(), f)); })) {
                f.dragging = ref;
                break;
            }
        }
        if (f.dragging && !f.pressed.Is(&f.dragging->gameObject())) {
            ToAllAt(f.pressed, "pointer up", true, f, [](PointerHandler& h, PointerEvent e) { h.OnPointerUp(e); });
            f.pressed.Reset();
            f.clickEligible = false;
        }
    }
    if (auto* h = HandlerOf(f.dragging)) {
        Deliver(*f.dragging.get(), "drag", [&] { h->OnDrag(FingerEvent(*f.dragging.get(), f)); });
    }
}

void PointerDispatcher::FingerUp(long id, float x, float y, float windowW, float windowH) {
    InputTape::Entry tape(*engine_, [&] { return "finger up " + std::to_string(id) + " " + TapeNum(x) + " " + TapeNum(y) + " " + TapeNum(windowW) + " " + TapeNum(windowH); });
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    // The lift may come at a new place. Run as a move first, it can still start a drag or give a
    // running one its last step there.
    FingerMove(id, x, y, windowW, windowH);
    it = fingers_.find(id);  // a drag handler may have lifted it
    if (it == fingers_.end()) return;
    // Moved out and erased before the remaining calls, so a handler that calls back in finds this
    // finger gone while f stays valid here.
    Finger f = std::move(it->second);
    fingers_.erase(it);
    f.dx = f.dy = 0;
    ToAllAt(f.pressed, "pointer up", true, f, [](PointerHandler& h, PointerEvent e) { h.OnPointerUp(e); });
    // A tap is a release over the object that took the press.
    const std::vector<Ref<Component>> under = ChainOf(TopAt({f.x, f.y}, f.screen));
    // Looked up after the up handlers ran, unlike in Button: if one of them opened something over
    // the widget, the tap no longer counts as a click.
    if (f.clickEligible && !under.empty() && f.pressed.Is(&under.front()->gameObject())) {
        ToAllAt(f.pressed, "pointer click", false, f, [](PointerHandler& h, PointerEvent e) { h.OnPointerClick(e); });
    }
    if (auto* h = HandlerOf(f.dragging, true)) {
        Deliver(*f.dragging.get(), "end drag", [&] { h->OnEndDrag(FingerEvent(*f.dragging.get(), f)); });
    }
    for (const auto& ref : f.chain) {
        if (auto* h = HandlerOf(ref, true)) {
            Deliver(*ref.get(), "pointer exit", [&] { h->OnPointerExit(FingerEvent(*ref.get(), f)); });
        }
    }
}

void PointerDispatcher::CancelFingers() {
    InputTape::Entry tape(*engine_, [&] { return std::string("cancelfingers"); });
    // The ids are copied first because FingerUp erases from fingers_, which would upset a loop
    // running over it.
    std::vector<long> ids;
    for (const auto& [id, f] : fingers_) ids.push_back(id);
    for (long id : ids) {
        auto it = fingers_.find(id);
        if (it == fingers_.end()) continue;  // a handler lifted it meanwhile
        Finger& f = it->second;
        // A cancelled finger still gets its up, end drag and exit, so nothing stays held or lit,
        // but no click.
        f.clickEligible = false;
        // FingerUp expects y counted down from the top, so the stored y is turned back: 620 in a
        // window 720 high is passed as 100. The finger ends where it last was.
        FingerUp(id, f.x, f.screen.y - f.y, f.screen.x, f.screen.y);
    }
}

// Tells whether the finger came down on a widget, wherever it is now; false for a finger that is
// not down.
bool PointerDispatcher::fingerOnWidget(long id) const {
    auto it = fingers_.find(id);
    return it != fingers_.end() && it->second.onWidget;
}

}  // namespace tw::ui
