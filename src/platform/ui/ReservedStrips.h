#pragma once
// Strips along the window's top and bottom edges that the scenes' canvases
// are laid out clear of (a banner ad's), as fractions of the window's
// height, so that nothing a player presses sits beneath them. A canvas
// marked `overReservedStrips` (the ads' own) still spans the whole window.
// Kept per engine.
#include "platform/Engine.h"

namespace tw::ui {

struct ReservedStrips {
    float top = 0;
    float bottom = 0;

    static ReservedStrips& Of(Engine& engine) { return engine.Slot<ReservedStrips>(); }
};

}  // namespace tw::ui
