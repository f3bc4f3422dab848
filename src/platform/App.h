#pragma once
// App services the game asks of the platform: quitting. The run loop (the
// window's, or the headless one) ends once a quit has been asked for.
// Kept per engine.
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw {

class App {
public:
    static App& Of(Engine& engine) { return engine.Slot<App>(); }

    void Quit() {
        if (!quitRequested_) Log::Info("quit requested");
        quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace tw
