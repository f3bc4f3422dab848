/*
 * Keeps a picture's fill within 0 to 1 and sizes its layout to the sprite's recorded size.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PictureSizes.h"
#include "platform/ui/RectTransform.h"

namespace tw::ui {

// NaN counts as empty: clamp alone would pass it through unchanged.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetNativeSize() {
    if (sprite.empty()) return false;
    auto size = PictureSizes::Of(engine()).Find(sprite.name);
    if (!size) return false;
    auto& layout = gameObject().Get<RectTransform>();
    layout.SetFixed(*size, layout.anchoredPosition);
    return true;
}

}  // namespace tw::ui
