/*
 * Keeps one scroll offset and moves the content by it. Drags, wheel steps and keys all end in
 * ScrollTo, which clamps the offset to the amount by which the content exceeds the viewport and
 * then writes the content's position. Offsets grow downwards and to the right, from zero at the
 * top-left.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

namespace tw::ui {

namespace {
// Sizes are measured on the canvas at its reference size: lists scroll in
// the units they were laid out in.
Rect CanvasAt(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent()) {
        if (const auto* canvas = at->GetComponent<Canvas>()) {
            Vec2 reference{1280, 800};
            if (const auto* scaler = at->GetComponent<CanvasScaler>()) reference = scaler->referenceResolution;
            return canvas->CanvasRectFor(reference);
        }
    }
    return {0, 0, 1280, 800};
}
}  // namespace

Vec2 ScrollRect::viewportSize() const {
    const auto* own = gameObject().GetComponent<RectTransform>();
    return own ? own->CanvasRect(CanvasAt(gameObject())).size() : Vec2{};
}

Vec2 ScrollRect::maxOffset() const {
    const RectTransform* c = content.get();
    if (!c) return {};
    const Vec2 view = viewportSize();
    const Vec2 size = c->CanvasRect(CanvasAt(gameObject())).size();
    // An axis that is off, or whose content fits, has no travel: content 500 high in a view of 200
    // gives 300, content of 150 gives 0.
    return {horizontal ? std::max(0.0f, size.x - view.x) : 0.0f, vertical ? std::max(0.0f, size.y - view.y) : 0.0f};
}

void ScrollRect::ScrollTo(Vec2 offset) {
    const Vec2 most = maxOffset();
    offset_ = {std::clamp(offset.x, 0.0f, most.x), std::clamp(offset.y, 0.0f, most.y)};
    Apply();
}

void ScrollRect::Apply() {
    RectTransform* c = content.get();
    if (!c) return;
    // The content hangs from the viewport's top-left corner; scrolling
    // moves it up (a column) or left (a row).
    if (vertical) c->anchoredPosition.y = offset_.y;
    if (horizontal) c->anchoredPosition.x = -offset_.x;
}

// The signs make the content follow the pointer: a drag of +10 in y raises the offset, and with it
// the content, by 10.
void ScrollRect::DragBy(Vec2 delta) { ScrollTo({offset_.x - delta.x, offset_.y + delta.y}); }

bool ScrollRect::OnScroll(const PointerEvent& e) {
    const Vec2 before = offset_;
    ScrollBy(e.wheel);
    // At either end the clamp leaves the offset unchanged, so the wheel is refused and can pass to
    // an enclosing handler.
    return !(offset_ == before);
}

void ScrollRect::ScrollBy(float notches) {
    if (vertical) ScrollTo({offset_.x, offset_.y - notches * wheelStep});
    else ScrollTo({offset_.x - notches * wheelStep, offset_.y});
}

bool ScrollRect::focused() const {
    const GameObject* selected = EventSystem::Of(engine()).currentSelectedGameObject().get();
    for (const GameObject* at = selected; at; at = at->parent()) {
        if (at == &gameObject()) return true;
    }
    return false;
}

void ScrollRect::Update() {
    const Input& in = Input::Of(engine());
    const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::PageUp, Key::PageDown, Key::Home, Key::End};
    bool any = false;
    // The key test comes first, so frames without a press skip the walk up from the selected
    // object.
    for (Key k : keys) any = any || in.GetKeyDown(k);
    if (!any || !focused()) return;
    const Vec2 page = viewportSize();
    const Vec2 most = maxOffset();
    Vec2 at = offset_;
    if (in.GetKeyDown(Key::Up)) at.y -= keyStep;
    if (in.GetKeyDown(Key::Down)) at.y += keyStep;
    if (in.GetKeyDown(Key::Left)) at.x -= keyStep;
    if (in.GetKeyDown(Key::Right)) at.x += keyStep;
    if (in.GetKeyDown(Key::PageUp)) (vertical ? at.y : at.x) -= vertical ? page.y : page.x;
    if (in.GetKeyDown(Key::PageDown)) (vertical ? at.y : at.x) += vertical ? page.y : page.x;
    // Home and End replace the sums above, and End wins when both are pressed; ScrollTo clamps any
    // overshoot.
    if (in.GetKeyDown(Key::Home)) at = {};
    if (in.GetKeyDown(Key::End)) at = most;
    ScrollTo(at);
}

}  // namespace tw::ui
