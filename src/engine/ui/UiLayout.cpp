#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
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

bool Placement::Unapply(Vec2 p, Vec2& out) const {
    const float det = xx * yy - yx * xy;
    if (!(std::abs(det) > 1e-6f)) return false;
    const float dx = p.x - tx, dy = p.y - ty;
    out = {(yy * dx - yx * dy) / det, (xx * dy - xy * dx) / det};
    return true;
}

std::array<Vec2, 4> Placement::Corners(const Rect& r) const {
    const Vec2 lo = r.min(), hi = r.max();
    return {Apply(lo), Apply({hi.x, lo.y}), Apply(hi), Apply({lo.x, hi.y})};
}

Rect Placement::Bounds(const Rect& r) const {
    const auto c = Corners(r);
    float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool WidgetVisit::Covers(Vec2 p) const {
    if (!moved) return rect.Contains(p);
    Vec2 laid;
    return placement.Unapply(p, laid) && rect.Contains(laid);
}

namespace {

// A moved widget's pose in window pixels, kept in three dimensions so turns
// out of the screen's plane compose as they would in space: p -> cx p.x +
// cy p.y + cz p.z + t.
struct Pose {
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}, t{};

    Vec3 Linear(const Vec3& p) const { return cx * p.x + cy * p.y + cz * p.z; }
};

bool Still(const Transform& t) {
    const Vec3& p = t.localPosition;
    const Quat& q = t.localRotation;
    const Vec3& s = t.localScale;
    return p == Vec3{} && q.x == 0 && q.y == 0 && q.z == 0 && s == Vec3{1, 1, 1};
}

// `parent` followed by the object's own Transform about `pivot`; local
// positions are canvas units, `scale` window pixels each.
Pose Compose(const Pose& parent, const Transform& t, Vec2 pivot, float scale) {
    const Quat& q = t.localRotation;
    const Vec3& s = t.localScale;
    const Vec3 mx = q.Rotate({1, 0, 0}) * s.x, my = q.Rotate({0, 1, 0}) * s.y, mz = q.Rotate({0, 0, 1}) * s.z;
    const Vec3 at{pivot.x, pivot.y, 0};
    const Vec3 local = at + static_cast<const Vec3&>(t.localPosition) * scale - (mx * at.x + my * at.y);
    return {parent.Linear(mx), parent.Linear(my), parent.Linear(mz), parent.Linear(local) + parent.t};
}

// The pose seen on the screen. Seen from behind, a quad is shown turned
// back to face the viewer about its pivot, not mirrored: a card turning
// about the up axis narrows by |cos| and widens again the same way round.
Placement Flatten(const Pose& pose, Vec2 pivot) {
    Placement m{pose.cx.x, pose.cx.y, pose.cy.x, pose.cy.y, pose.t.x, pose.t.y};
    if (m.xx * m.yy - m.yx * m.xy < 0) {
        const Vec2 at = m.Apply(pivot);
        m.xx = -m.xx;
        m.xy = -m.xy;
        m.tx = at.x - (m.xx * pivot.x + m.yx * pivot.y);
        m.ty = at.y - (m.xy * pivot.x + m.yy * pivot.y);
    }
    return m;
}

struct Walker {
    Vec2 screen;
    const std::function<void(const WidgetVisit&)>& visit;

    void Walk(GameObject& o, WidgetVisit v, const Pose& parentPose) {
        if (!o.activeSelf() || o.destroyed()) return;
        v.object = &o;
        Vec2 pivot{0.5f, 0.5f};
        bool root = false;
        if (auto* nested = o.GetComponent<Canvas>(); nested && nested != v.canvas) {
            // As RectTransform::CanvasRect: a canvas is the root of its widgets.
            v.canvas = nested;
            v.scale = CanvasScale(*nested, screen);
            const Rect area = CanvasArea(*nested, screen);
            v.originY = area.y;
            v.canvasSize = nested->CanvasRectFor(area.size());
            v.canvasRect = v.canvasSize;
            v.moved = false;  // the root of its widgets, as for layout
            root = true;
        } else if (const auto* rt = o.GetComponent<RectTransform>()) {
            v.canvasRect = rt->RectIn(v.canvasRect);
            pivot = rt->pivot;
        }
        v.rect = ToScreen(v.canvasRect, v.scale);
        v.rect.y += v.originY;
        // Most widgets never move: they skip the pose altogether.
        Pose pose;
        if (v.moved) pose = parentPose;
        if (!root && !Still(o.transform())) {
            pose = Compose(pose, o.transform(), v.rect.min() + v.rect.size().Scaled(pivot), v.scale);
            v.moved = true;
        }
        if (v.moved) v.placement = Flatten(pose, v.rect.min() + v.rect.size().Scaled(pivot));
        if (o.GetComponent<RectMask>()) {
            const Rect drawn = v.moved ? v.placement.Bounds(v.rect) : v.rect;
            v.clip = v.clipped ? Intersect(v.clip, drawn) : drawn;
            v.clipped = true;
        }
        visit(v);
        for (const auto& child : o.children()) Walk(*child, v, pose);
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
        walker.Walk(c->gameObject(), WidgetVisit{}, Pose{});  // the canvas object sets canvas and scale
    }
}

}  // namespace tw::ui
