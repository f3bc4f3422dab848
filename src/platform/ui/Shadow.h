#pragma once
// A drop shadow under a text on its object: the text drawn once more,
// beneath it, in `effectColor` (its alpha times the text's) and offset by
// `effectDistance` canvas units (x right, y up). Keeps HUD text readable
// over a bright sky.
#include "platform/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

class Shadow final : public Behaviour<Shadow> {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
};

}  // namespace tw::ui
