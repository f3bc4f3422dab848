#pragma once
// The registration rule of the menu scene's catalogues: the object of the
// current menu scene is the instance; the catalogue it held stays readable
// after its scene has ended, until the next menu scene's object takes over.
#include <memory>
#include <vector>

#include "platform/Singleton.h"

template <class Self, class Record>
class MenuCatalogue : public tw::Behaviour<Self> {
public:
    using List = std::vector<Record>;

    static Self* instance() { return tw::SceneSingleton<Self>::instance(); }
    // The catalogue of the last registered object, even once its scene ended;
    // empty before any registered.
    static const List& registeredCatalogue() {
        static const List empty;
        auto& held = tw::Engine::Get().template Slot<Held>().list;
        return held ? *held : empty;
    }

    void Awake() override {
        if (tw::SceneSingleton<Self>::Register(static_cast<Self&>(*this))) {
            tw::Engine::Get().template Slot<Held>().list = std::make_shared<const List>(Records());
        }
    }

protected:
    virtual const List& Records() const = 0;

private:
    struct Held {
        std::shared_ptr<const List> list;
    };
};
