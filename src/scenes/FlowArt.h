#pragma once
// The loading screen's small pictures, drawn in code: the ring, the
// spinner, a gear and a crosshair mark, white on clear so each image tints
// them. Art already registered under a name is left as it is.
#include "platform/Engine.h"

namespace Scenes {

inline constexpr const char* kRingPicture = "loading_ring";
inline constexpr const char* kSpinnerPicture = "loading_spinner";
inline constexpr const char* kGearPicture = "loading_gear";
inline constexpr const char* kCrosshairPicture = "loading_crosshair";

void EnsureFlowPictures(tw::Engine& engine);

}  // namespace Scenes
