#pragma once
// Maps a canvas authored at a reference resolution to any window size.
#include "platform/Object.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Behaviour<CanvasScaler> {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize only
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0;

    // Window pixels per canvas unit for a window of `screen` pixels.
    float ScaleFactorFor(Vec2 screen) const;
    // The canvas's size in canvas units for that window.
    Vec2 CanvasSizeFor(Vec2 screen) const;
};

}  // namespace tw::ui
