#pragma once
// The tips shown on every waiting screen. One live instance for the run; a
// copy in a later scene removes itself.
#include <string>
#include <vector>

#include "platform/Singleton.h"

class TipsOnLoading final : public tw::Behaviour<TipsOnLoading> {
public:
    static TipsOnLoading* instance() { return tw::PersistentSingleton<TipsOnLoading>::instance(); }
    // The live source; MissingObject when the run has none.
    static TipsOnLoading& Current() {
        if (TipsOnLoading* t = instance()) return *t;
        throw tw::MissingObject("no TipsOnLoading in this run");
    }

    void Awake() override { tw::PersistentSingleton<TipsOnLoading>::Register(*this); }

    // A tip at a uniformly random index; empty when there are none.
    std::string GetRandomTips() const;

    std::vector<std::string> Tips;
};
