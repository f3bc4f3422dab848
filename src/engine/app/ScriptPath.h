#pragma once
// How a script names an object: a "/"-joined path from a root, or a bare
// name that exactly one object of the loaded scenes bears. Active or not
// does not matter; objects queued for destruction no longer count. A path
// may also start with "Component.field": the object that object-reference
// field of the one live component of that type refers to, followed by
// "/child/..." below it ("UpdateUI.levelContent/4/4").
#include <string_view>

#include "platform/Engine.h"

namespace tw {

// Throws ScriptError: `no object "X"`, or for a name several objects
// bear, one listing all their paths.
GameObject& ResolveScriptPath(const Engine& engine, std::string_view path);

}  // namespace tw
