#pragma once
// The shared asynchronous scene load behind every loading screen: starts
// the load, then each frame fills the host's bar with progress / 0.9 and
// writes the percent text, until the new scene replaces the host's.
#include <string>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace SceneLoader {

// The bar's fill for a load progress (0 to 0.9 while loading).
float Fill(float progress);
// The number the percent text shows for a fill: 0 to 99, never 100.
int ShownPercent(float fill);

// Run it with the host's StartRoutine.
tw::Routine LoadAsynchronously(std::string sceneName, tw::Ref<tw::ui::Image> bar, tw::Ref<tw::ui::Text> percent);

}  // namespace SceneLoader
