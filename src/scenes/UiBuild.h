#pragma once
// Small builders for the widgets the scenes lay out by hand: what a scene
// editor's "create UI" menu would add. Sizes are in canvas units of a
// 1280 x 720 reference layout.
#include <string>

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace Scenes::ui {

using tw::ui::Color;
using tw::ui::Vec2;

inline constexpr Vec2 kReference{1280, 720};
// What canvases scale from: the landscape reference, expanded so that a
// layout within kReference fits every window shape (16:9, 16:10, 4:3).
inline constexpr Vec2 kScalerReference{1280, 800};

// A screen-space canvas scaled from the reference resolution.
tw::GameObject& Canvas(tw::Engine& e, const std::string& name, tw::GameObject* parent = nullptr, int order = 0);
// A full-screen (inset) panel with a tinted image.
tw::GameObject& Panel(tw::Engine& e, tw::GameObject& parent, const std::string& name, Color tint, float inset = 0);
// A fixed-size rectangle centred at `pos` (from the parent's centre).
tw::GameObject& Box(tw::Engine& e, tw::GameObject& parent, const std::string& name, Vec2 size, Vec2 pos);
tw::ui::Text& Label(tw::Engine& e, tw::GameObject& parent, const std::string& name, const std::string& text,
                    int fontSize, Vec2 size, Vec2 pos, Color color = Color::White());
tw::ui::Image& Picture(tw::Engine& e, tw::GameObject& parent, const std::string& name, const std::string& sprite,
                       Vec2 size, Vec2 pos, Color tint = Color::White());
// Re-anchors a fixed-size widget laid out from its parent's centre to the
// parent's nearest edges (left, right, top, bottom or centre by the third
// it lies in), keeping its place in the reference layout: HUD controls
// then hug the window's corners in windows wider or taller than it.
void PinToEdges(tw::GameObject& widget);
// A button named after the operation it calls on `target`, with a label.
tw::ui::Button& Button(tw::Engine& e, tw::GameObject& parent, tw::GameObject& target, const std::string& operation,
                       const std::string& label, Vec2 size, Vec2 pos, tw::OpArg argument = std::nullopt);

}  // namespace Scenes::ui
