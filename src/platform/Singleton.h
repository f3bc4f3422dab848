#pragma once
// The two singleton flavours of the game's classes, as small helpers.
#include "platform/Engine.h"

namespace tw {

// Register-or-destroy-self: the first object registers and survives scene
// changes; a later copy destroys its whole object and does nothing more.
template <class T>
struct PersistentSingleton {
    static T* instance() { return Engine::Get().Slot<Holder>().ref.get(); }
    // Call from Awake. Returns false when `self` lost and is being destroyed.
    static bool Register(T& self) {
        auto& slot = Engine::Get().Slot<Holder>();
        if (slot.ref && !slot.ref.Is(&self)) {
            self.engine().Destroy(self.gameObject());
            return false;
        }
        slot.ref = Ref<T>(&self);
        GameObject* root = &self.gameObject();
        while (root->parent()) root = root->parent();
        self.engine().DontDestroyOnLoad(*root);
        return true;
    }

private:
    struct Holder {
        Ref<T> ref;
    };
};

// Register only when no live instance exists; lives with its scene, so the
// object of an ended scene no longer counts and the next scene's takes over.
template <class T>
struct SceneSingleton {
    static T* instance() { return Engine::Get().Slot<Holder>().ref.get(); }
    static bool Register(T& self) {
        auto& slot = Engine::Get().Slot<Holder>();
        if (slot.ref) return slot.ref.Is(&self);
        slot.ref = Ref<T>(&self);
        return true;
    }

private:
    struct Holder {
        Ref<T> ref;
    };
};

}  // namespace tw
