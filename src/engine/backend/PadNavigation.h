#pragma once
// The gamepad in the menus and on every screen: each frame, once the
// events are in, the d-pad or left stick (held: repeating) moves the UI
// focus, A presses the focused widget and B the screen's cancel button
// (engine/ui/FocusNavigator). A press that did so is not also seen as the
// Submit or Back key. Idle while play is on (the stick looks then).
#include <functional>

#include "platform/Engine.h"

namespace tw::backend {

// Once per engine, after the backend's input hook (Frontend does it).
void InstallPadNavigation(Engine& engine);
// Runs at the start of the navigation hook: the event pump of a gamepad
// that has no window backend to poll it (headless).
void SetPadPump(Engine& engine, std::function<void()> pump);

}  // namespace tw::backend
