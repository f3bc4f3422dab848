#pragma once
// The more-games strip as a scene lays it out: a bar with the icon tile (a
// carousel shows one game at a time; a tap opens its store page), a line
// of text and a "More games" button that shows the full-screen ad.
#include "platform/Engine.h"
#include "platform/ui/Vec2.h"

namespace Scenes {

// Builds "MoreGamesPanel" under `parent`, centred at `position`; returns the
// strip object "MoreGames".
tw::GameObject& BuildMoreGamesStrip(tw::Engine& engine, tw::GameObject& parent, tw::ui::Vec2 position);

}  // namespace Scenes
