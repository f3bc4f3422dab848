#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace tw::ui {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1.0f;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blended in log space, so that at 0.5 a window twice as wide and half
    // as high as the reference keeps the reference scale.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
}

Vec2 CanvasScaler::CanvasSizeFor(Vec2 screen) const { return screen / ScaleFactorFor(screen); }

Rect Canvas::CanvasRectFor(Vec2 screen) const {
    Vec2 size = screen;
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>()) size = scaler->CanvasSizeFor(screen);
    return {0, 0, size.x, size.y};
}

}  // namespace tw::ui
