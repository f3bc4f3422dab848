// TEMPORARY: see PointerDispatcher.h.
#include "engine/ui/PointerDispatcher.h"

namespace tw::ui {

// The dispatcher lives in the engine's slot for this type, so callers with the same engine share
// its state.
PointerDispatcher& PointerDispatcher::Of(tw::Engine& engine) { return engine.Slot<PointerDispatcher>(); }
void PointerDispatcher::Move(float x, float y, float, float) {
    x_ = x;
    y_ = y;
}
void PointerDispatcher::Button(int, bool) {}
void PointerDispatcher::Wheel(float) {}

}  // namespace tw::ui
