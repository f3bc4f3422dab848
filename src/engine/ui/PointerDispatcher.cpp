#include "engine/ui/PointerDispatcher.h"

namespace tw::ui {

PointerDispatcher& PointerDispatcher::Of(tw::Engine& engine) {
    auto& d = engine.Slot<PointerDispatcher>();
    d.engine_ = &engine;
    return d;
}

void PointerDispatcher::Move(float x, float y, float windowW, float windowH) {
    x_ = x;
    y_ = y;
    windowW_ = windowW;
    windowH_ = windowH;
    havePosition_ = true;
    Refresh();
}

void PointerDispatcher::Button(int, bool) {}
void PointerDispatcher::Wheel(float) {}
bool PointerDispatcher::overWidget() const { return hover_.get() != nullptr; }
void PointerDispatcher::Refresh() {}

}  // namespace tw::ui
