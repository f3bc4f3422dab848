#pragma once
// Facts about the running app and its device: its identifier, the content
// server, the maker's developer page, the platform and the screen. Loaded
// from config.json on first use (implemented in engine/app/); tests and
// backends set the fields directly.
#include <string>

#include "platform/ui/Vec2.h"

namespace tw {

class Engine;

enum class AppPlatform { Desktop, Android, IPhone };

struct AppFacts {
    std::string bundleIdentifier;
    std::string contentServer;     // scheme and host, no trailing "/"
    std::string developerPageUrl;
    AppPlatform platform = AppPlatform::Desktop;
    ui::Vec2 screenSize{1280, 800};  // window pixels

    bool portrait() const { return screenSize.y > screenSize.x; }

    static AppFacts& Of(Engine& engine);
};

}  // namespace tw
