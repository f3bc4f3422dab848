#pragma once
// Layout checks shared by the scene draw tests.
#include <string>
#include <vector>

#include "engine/ui/UiLayout.h"
#include "platform/Ui.h"

namespace tw::test {

// Paths of the drawn widgets (images and texts) reaching outside a w x h
// window by more than half a pixel. With `skipClipped`, widgets below a
// mask (list rows in a scrolled viewport) are passed over.
inline std::vector<std::string> WidgetsOutside(Engine& engine, int w, int h, bool skipClipped) {
    std::vector<std::string> out;
    ui::VisitWidgets(engine, {static_cast<float>(w), static_cast<float>(h)}, false, [&](const ui::WidgetVisit& v) {
        if (skipClipped && v.clipped) return;
        if (!v.object->GetComponent<ui::Image>() && !v.object->GetComponent<ui::Text>()) return;
        const ui::Rect& r = v.rect;
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > w + 0.5f || r.y + r.height > h + 0.5f) {
            out.push_back(v.object->Path());
        }
    });
    return out;
}

}  // namespace tw::test
