#pragma once
// The on-screen controls' pictures, drawn in code: a soft-edged disc (the
// buttons' and the stick's glass) and a thin ring (their rims), white, to
// be tinted by each image's colour.
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Scenes {

inline constexpr const char* kTouchDisc = "touch_disc";
inline constexpr const char* kTouchRing = "touch_ring";

// Once per engine; later calls find them drawn.
void DrawTouchPictures(tw::Engine& engine);
// Every button under `group` as round translucent glass with a light rim
// (the fire buttons red), its label sized to the disc.
void StyleTouchControls(tw::Engine& engine, tw::GameObject& group);

}  // namespace Scenes
