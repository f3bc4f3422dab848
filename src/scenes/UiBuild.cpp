/*
 * Creates the objects and components for hand-built UI: scaled canvases, stretched panels and
 * fixed-size widgets. Labels, pictures and buttons all go through Box, so they share its placement
 * from the parent's centre. PinToEdges depends on that placement and runs after a widget is built.
 */
#include "scenes/UiBuild.h"

namespace Scenes::ui {

tw::GameObject& Canvas(tw::Engine& e, const std::string& name, tw::GameObject* parent, int order) {
    auto& o = e.CreateObject(name, parent);
    o.AddComponent<tw::ui::Canvas>().sortingOrder = order;
    auto& scaler = o.AddComponent<tw::ui::CanvasScaler>();
    scaler.uiScaleMode = tw::ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kScalerReference;
    scaler.screenMatchMode = tw::ui::ScreenMatchMode::Expand;
    o.AddComponent<tw::ui::GraphicRaycaster>();
    return o;
}

tw::GameObject& Panel(tw::Engine& e, tw::GameObject& parent, const std::string& name, Color tint, float inset) {
    auto& o = e.CreateObject(name, &parent);
    o.AddComponent<tw::ui::RectTransform>().Stretch(inset);
    o.AddComponent<tw::ui::Image>().color = tint;
    return o;
}

tw::GameObject& Box(tw::Engine& e, tw::GameObject& parent, const std::string& name, Vec2 size, Vec2 pos) {
    auto& o = e.CreateObject(name, &parent);
    o.AddComponent<tw::ui::RectTransform>().SetFixed(size, pos);
    return o;
}

tw::ui::Text& Label(tw::Engine& e, tw::GameObject& parent, const std::string& name, const std::string& text,
                    int fontSize, Vec2 size, Vec2 pos, Color color) {
    auto& t = Box(e, parent, name, size, pos).AddComponent<tw::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = tw::ui::TextAnchor::MiddleCenter;
    return t;
}

tw::ui::Image& Picture(tw::Engine& e, tw::GameObject& parent, const std::string& name, const std::string& sprite,
                       Vec2 size, Vec2 pos, Color tint) {
    auto& img = Box(e, parent, name, size, pos).AddComponent<tw::ui::Image>();
    img.sprite = tw::Sprite{sprite};
    img.color = tint;
    return img;
}

void PinToEdges(tw::GameObject& widget) {
    auto* rt = widget.GetComponent<tw::ui::RectTransform>();
    // Only a widget still anchored at its parent's centre is moved, so a second call on one
    // already pinned does nothing.
    if (!rt || !(rt->anchorMin == Vec2{0.5f, 0.5f}) || !(rt->anchorMax == Vec2{0.5f, 0.5f})) return;
    // Along x the thirds meet at 1280 / 6, about 213 either side of centre: 500 gives anchor 1,
    // -100 gives 0.5.
    auto side = [](float pos, float span) { return pos < -span / 6 ? 0.0f : pos > span / 6 ? 1.0f : 0.5f; };
    const Vec2 anchor{side(rt->anchoredPosition.x, kReference.x), side(rt->anchoredPosition.y, kReference.y)};
    rt->anchorMin = rt->anchorMax = anchor;
    // Takes the anchor's shift back out of the position. At x = 500 the anchor moves 640 units
    // right, leaving -140 from the right edge. This presumes a parent that spans kReference.
    rt->anchoredPosition = rt->anchoredPosition - (anchor - Vec2{0.5f, 0.5f}).Scaled(kReference);
}

tw::ui::Button& Button(tw::Engine& e, tw::GameObject& parent, tw::GameObject& target, const std::string& operation,
                       const std::string& label, Vec2 size, Vec2 pos, tw::OpArg argument) {
    auto& o = Box(e, parent, operation, size, pos);
    o.AddComponent<tw::ui::Image>().color = Color{0.15f, 0.45f, 0.25f, 1};
    auto& b = o.AddComponent<tw::ui::Button>();
    // The operation string serves as both the object's name and the binding, so renaming one
    // renames the other.
    b.onClick.AddBinding(target, operation, std::move(argument));
    Label(e, o, "Text", label, 28, size, {});
    return b;
}

}  // namespace Scenes::ui
