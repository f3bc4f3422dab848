#pragma once
// Finding the character's parts from one of them or from "Player" itself:
// its own children, then siblings under "Player", then anywhere in the
// scene (the last a walk of every object: kept for parts built apart).
#include <string_view>

#include "platform/Engine.h"

namespace tw::player {

inline GameObject* PlayerPart(const GameObject& self, std::string_view name) {
    if (GameObject* child = self.FindChild(name)) return child;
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
