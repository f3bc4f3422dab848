#pragma once
// A text widget. Drawing is the renderer's; this holds what to draw.
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

class Text final : public Behaviour<Text> {
public:
    static constexpr const char* kBuiltinFont = "Arial.ttf";

    std::string text;
    std::string font = kBuiltinFont;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // Lines break at spaces to fit the rectangle's width; off, a line runs
    // past it. Line breaks in the text always break.
    bool wrap = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color{0.196f, 0.196f, 0.196f, 1};
    // Best fit: the largest size in minSize..maxSize at which the text
    // fits its rectangle replaces fontSize when drawn.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // The size to draw at in a box of `box` canvas units; `measure`
    // gives the extent of the text at a font size (the renderer's fonts).
    // Without best fit that is fontSize; when nothing fits, minSize.
    int DrawSize(Vec2 box, const std::function<Vec2(int size)>& measure) const;
};

}  // namespace tw::ui
