#pragma once
// A picture widget: a sprite tinted by a colour, optionally drawn only in
// part (a progress or health bar) by its fill amount.
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/ui/Color.h"

namespace tw::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Behaviour<Image> {
public:
    Sprite sprite;  // empty: a plain rectangle of `color`
    Color color = Color::White();
    // Off, presses go through it to what lies beneath (a hint card over play).
    bool raycastTarget = true;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360:
    // 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    // Sizes the object's RectTransform to the sprite's pixel size when the
    // picture's size is known (PictureSizes), as a fixed size at its anchor
    // point. Returns false, leaving the layout alone, when it is not. The
    // object needs a RectTransform (MissingObject otherwise).
    bool SetNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace tw::ui
