#pragma once
// Fingers, from SDL's finger events or the script driver, into the game:
// each finger is a pointer of its own in the pointer dispatcher (a tap on a
// widget is its click, a held button stays held while another finger moves),
// and a finger that went down on the free area looks as it drags. Either
// way the player is on touch from then on (no mouse capture, the on-screen
// controls shown).
#include "engine/backend/Backend.h"
#include "platform/Engine.h"

namespace tw::backend {

// Window pixels, origin at the top left, in a window of `window` size.
void RouteTouch(Engine& engine, TouchPhase phase, long finger, float x, float y, Size window);
// Every finger lifted where it is, tapping and turning nothing (focus lost).
void ReleaseFingers(Engine& engine);

}  // namespace tw::backend
