#pragma once
// The character's three HUD overlays, as screen-space canvases drawn under
// the level's own UI (its screens cover them): "Crosshair" (four ticks
// round an open centre, hidden in the scope, which has its reticle),
// "HitMarker" (four marks around the centre while a hit shows) and
// "PainFlash" (a red veil fading after damage). The level switches the
// objects on and off; the kit draws what is inside.
#include "platform/Engine.h"

namespace tw {
class FpsPlayer;
}

namespace tw::player {

void BuildOverlays(Engine& engine, GameObject& body);
// Once a frame: the marks and the veil follow the character's state.
void UpdateOverlays(FpsPlayer& body, bool scoped);

}  // namespace tw::player
