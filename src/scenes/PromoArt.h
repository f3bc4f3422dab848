#pragma once
// The more-games strip's placeholder icon, painted once per engine into the
// picture registry under MoreGameKeys' name: a finished tile (a game pad on
// a slate card) for a slot whose game's icon is not cached or decoded yet.
#include "platform/Engine.h"

namespace Scenes {

void DrawPromoPlaceholder(tw::Engine& engine);

}  // namespace Scenes
