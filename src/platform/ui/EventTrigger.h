#pragma once
// The pointer going down and coming up on a widget as events of their own,
// for controls held rather than clicked (fire while held). A trigger that
// is hidden or disabled while held lets go, so nothing stays held.
#include "platform/Object.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/UiEvent.h"

namespace tw::ui {

class EventTrigger final : public Behaviour<EventTrigger>, public PointerHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override {
        if (e.button != 0 || held_ || !isActiveAndEnabled()) return;
        held_ = true;
        onPointerDown.Invoke(*this);
    }
    void OnPointerUp(const PointerEvent& e) override {
        if (e.button == 0) Release();
    }
    void OnDisable() override { Release(); }

private:
    void Release() {
        if (!held_) return;
        held_ = false;
        onPointerUp.Invoke(*this);
    }
    bool held_ = false;
};

}  // namespace tw::ui
