#include "engine/app/SceneRedirect.h"

#include <memory>

#include "engine/core/EngineCore.h"

namespace tw {

void RedirectSplashHandOver(Engine& engine, std::string splashScene, std::string scene) {
    auto token = std::make_shared<int>(0);
    // At the end of a frame, before a requested load is carried out.
    *token = engine.AddFrameHook(FramePhase::EndOfFrame, [&engine, token, splash = std::move(splashScene),
                                                           target = std::move(scene)] {
        EngineCore& core = engine.core();
        if (core.activeScene != splash) {
            // Left some other way (a script's scene load): nothing to redirect.
            engine.RemoveFrameHook(*token);
            return;
        }
        if (core.pendingLoad.empty() && !core.asyncOp) return;
        core.asyncOp.reset();
        core.pendingLoad = target;
        Log::Info("--scene: loading \"" + target + "\" instead of following the flow");
        engine.RemoveFrameHook(*token);
    });
}

}  // namespace tw
