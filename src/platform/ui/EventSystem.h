#pragma once
// Which widget the player pressed last: the currently selected element.
// Kept per engine, so every engine (and every test) starts with none.
#include "platform/Engine.h"

namespace tw::ui {

class EventSystem {
public:
    // The running engine's.
    static EventSystem& current() { return Of(Engine::Get()); }
    static EventSystem& Of(Engine& engine) { return engine.Slot<EventSystem>(); }

    // Gone once the selected object has been destroyed.
    const Ref<GameObject>& currentSelectedGameObject() const { return selected_; }
    void SetSelectedGameObject(GameObject* object) { selected_ = Ref<GameObject>(object); }

private:
    Ref<GameObject> selected_;
};

}  // namespace tw::ui
