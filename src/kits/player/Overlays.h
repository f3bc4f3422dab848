#pragma once
// The character's three HUD overlays, as screen-space canvases drawn under
// the level's own UI (its screens cover them): "Crosshair" (four thin arms
// round an open centre, hidden while the gun is raised to its sights or
// scope), "HitMarker" (four diagonal ticks while a hit shows) and
// "PainFlash" (a red veil fading after damage). The level switches the
// objects on and off; the kit draws what is inside.
#include "platform/Engine.h"

namespace tw {
class FpsPlayer;
class PlayerLook;
class WeaponManager;
}  // namespace tw

namespace tw::player {

// A person as the crosshair frames one (metres), and the farthest distance
// at which it does: the open centre is at least as wide as such a figure
// there, or at the held weapon's range when that is nearer.
inline constexpr float kFramedPersonHeight = 1.8f;
inline constexpr float kFramedPersonWidth = 0.5f;
inline constexpr float kFramedDistance = 60.0f;

void BuildOverlays(Engine& engine, GameObject& body);
// Once a frame: the marks and the veil follow the character's state; the
// crosshair's size follows the view and the held weapon (either may be
// missing: the marks keep their last size).
void UpdateOverlays(FpsPlayer& body, const WeaponManager* weapons, const PlayerLook* look);

}  // namespace tw::player
