#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ReservedStrips.h"

namespace tw::ui {

GameObject* CanvasObjectOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return const_cast<GameObject*>(o);
    }
    return nullptr;
}

Rect CanvasArea(const Canvas& canvas, Vec2 screen) {
    if (canvas.overReservedStrips) return {0, 0, screen.x, screen.y};
    const ReservedStrips& strips = ReservedStrips::Of(canvas.engine());
    const float top = std::clamp(strips.top, 0.0f, 0.45f), bottom = std::clamp(strips.bottom, 0.0f, 0.45f);
    return {0, screen.y * bottom, screen.x, screen.y * (1 - top - bottom)};
}

float CanvasScale(const Canvas& canvas, Vec2 screen) {
    if (const auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>()) {
        float s = scaler->ScaleFactorFor(CanvasArea(canvas, screen).size());
        return s > 0 ? s : 1.0f;
    }
    return 1.0f;
}

Rect ScreenRect(const RectTransform& widget, Vec2 screen) {
    GameObject* holder = CanvasObjectOf(widget.gameObject());
    if (!holder) return {};
    const Canvas& canvas = holder->Get<Canvas>();
    const Rect area = CanvasArea(canvas, screen);
    Rect r = ToScreen(widget.CanvasRect(canvas.CanvasRectFor(area.size())), CanvasScale(canvas, screen));
    r.y += area.y;
    return r;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

struct Walker {
    Vec2 screen;
    const std::function<void(const WidgetVisit&)>& visit;

    void Walk(GameObject& o, WidgetVisit v) {
        if (!o.activeSelf() || o.destroyed()) return;
        v.object = &o;
        if (auto* nested = o.GetComponent<Canvas>(); nested && nested != v.canvas) {
            // As RectTransform::CanvasRect: a canvas is the root of its widgets.
            v.canvas = nested;
            v.scale = CanvasScale(*nested, screen);
            const Rect area = CanvasArea(*nested, screen);
            v.originY = area.y;
            v.canvasSize = nested->CanvasRectFor(area.size());
            v.canvasRect = v.canvasSize;
        } else if (const auto* rt = o.GetComponent<RectTransform>()) {
            v.canvasRect = rt->RectIn(v.canvasRect);
        }
        v.rect = ToScreen(v.canvasRect, v.scale);
        v.rect.y += v.originY;
        if (o.GetComponent<RectMask>()) {
            v.clip = v.clipped ? Intersect(v.clip, v.rect) : v.rect;
            v.clipped = true;
        }
        visit(v);
        for (const auto& child : o.children()) Walk(*child, v);
    }
};

void Collect(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* c = o.GetComponent<Canvas>()) {
        out.push_back(c);
        return;  // nested canvases are walked with their parent's tree
    }
    for (const auto& child : o.children()) Collect(*child, out);
}

}  // namespace

void VisitWidgets(Engine& engine, Vec2 screen, bool raycastOnly, const std::function<void(const WidgetVisit&)>& visit) {
    if (!(screen.x > 0 && screen.y > 0)) return;
    std::vector<Canvas*> canvases;
    for (const auto& root : engine.Roots()) Collect(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Walker walker{screen, visit};
    for (Canvas* c : canvases) {
        if (!c->enabled() || c->renderMode == RenderMode::WorldSpace) continue;
        if (raycastOnly && !c->gameObject().GetComponent<GraphicRaycaster>()) continue;
        walker.Walk(c->gameObject(), WidgetVisit{});  // the canvas object sets canvas and scale
    }
}

}  // namespace tw::ui
