#pragma once
// Finding the character's other parts from one of them: siblings under
// "Player" first, then anywhere in the scene.
#include <string_view>

#include "platform/Engine.h"

namespace tw::player {

inline GameObject* PlayerPart(const GameObject& self, std::string_view name) {
    if (GameObject* p = self.parent()) {
        if (GameObject* sibling = p->FindChild(name)) return sibling;
    }
    return self.engine().Find(name);
}

template <class T>
T* PlayerPartComponent(const GameObject& self, std::string_view name) {
    GameObject* part = PlayerPart(self, name);
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace tw::player
