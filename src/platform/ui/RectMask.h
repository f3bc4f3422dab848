#pragma once
// Clips what lies below: the descendants of this object are drawn only
// inside its own RectTransform's rectangle (a scrolling list's viewport).
// A marker; the renderer reads it.
#include "platform/Object.h"

namespace tw::ui {

class RectMask final : public Behaviour<RectMask> {};

}  // namespace tw::ui
