/*
 * Converts load progress into a bar fill and a percent text, once a frame until the load reports
 * done.
 */
#include "game/flow/SceneLoader.h"

#include <algorithm>

#include "platform/Engine.h"

namespace SceneLoader {

float Fill(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

int ShownPercent(float fill) {
    int p = static_cast<int>(fill * 100.0f);
    // Fill 0.5 gives 50 and shows 49, a full bar shows 99, and 0 stays 0 rather than -1.
    return p >= 1 ? p - 1 : p;
}

tw::Routine LoadAsynchronously(std::string sceneName, tw::Ref<tw::ui::Image> bar, tw::Ref<tw::ui::Text> percent) {
    auto op = tw::Engine::Get().LoadSceneAsync(sceneName);
    while (!op->isDone) {
        float fill = Fill(op->progress);
        bar->SetFillAmount(fill);
        percent->text = std::to_string(ShownPercent(fill)) + " %";
        co_await tw::NextFrame();
    }
}

}  // namespace SceneLoader
