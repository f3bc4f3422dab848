#pragma once
// The on-screen move stick: the thumb lands anywhere on the pad and the
// walk follows how far it has pushed from there (a full push at `radius`
// canvas units), with the knob drawn under the thumb. Letting go, or the
// pad being hidden, stops the walk. The player's controls add the push to
// the keys' and the left stick's.
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Pointer.h"

namespace tw {

class TouchStick final : public Behaviour<TouchStick>, public ui::PointerHandler {
public:
    float radius = 70;
    Ref<GameObject> knob;

    // The push of the stick held now: x strafes right, y walks forward, -1..1.
    static InputAxes Push(Engine& engine);

    void OnPointerDown(const ui::PointerEvent& e) override;
    bool OnBeginDrag(const ui::PointerEvent&) override { return true; }
    void OnDrag(const ui::PointerEvent& e) override;
    void OnPointerUp(const ui::PointerEvent&) override { Release(); }
    void OnEndDrag(const ui::PointerEvent&) override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Release();
    ui::Vec2 origin_;
    bool held_ = false;
};

}  // namespace tw
