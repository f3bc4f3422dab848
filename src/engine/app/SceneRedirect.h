#pragma once
// --scene: the game starts as usual from the splash (its start-up objects,
// the consent question), and where the splash hands over to the next
// scene, the named one is loaded instead of following the flow.
#include <string>

#include "platform/Engine.h"

namespace tw {

void RedirectSplashHandOver(Engine& engine, std::string splashScene, std::string scene);

}  // namespace tw
