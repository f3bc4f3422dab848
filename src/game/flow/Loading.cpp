/*
 * Animates the loading screen each frame while a chain of two routines waits, chooses the next
 * scene from the stored training flag and loads it.
 */
#include "game/flow/Loading.h"

#include "game/flow/FlowScenes.h"
#include "game/flow/TipsOnLoading.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"

void Loading::Start() {
    InvokeRepeating([this] { UpdateGameTips(); }, 0.0f, 1.0f);
    StartRoutine(JustWaitForSeconds());
}

void Loading::Update() {
    tw::Transform& spinner = rectComponent->transform();
    const float degrees = -(rotateSpeed * engine().deltaTime());
    // Normalizing each frame keeps rounding errors from building up in the repeatedly multiplied
    // quaternion.
    spinner.localRotation = (spinner.localRotation * tw::Quat::AxisAngle({0, 0, 1}, degrees)).Normalized();
    changeSize();
}

void Loading::changeSize() {
    tw::ui::Image& ring = *imageComp;
    const float f = ring.fillAmount();
    // Grows to 0.3, then shrinks until below 0.02; each turn spends one frame flipping the
    // direction without changing the fill.
    if (f < 0.3f && up) {
        ring.SetFillAmount(f + openSpeed);
    } else if (f >= 0.3f && up) {
        up = false;
    } else if (f >= 0.02f && !up) {
        ring.SetFillAmount(f - closeSpeed);
    } else {
        up = true;
    }
}

void Loading::UpdateGameTips() { Tips->text = TipsOnLoading::Current().GetRandomTips(); }

tw::Routine Loading::JustWaitForSeconds() {
    co_await tw::Wait(kFixedWait);
    const bool trained = tw::PlayerPrefs::GetInt(StaticKey::RunTraining, 0) != 0;
    StartRoutine(LoadScene(trained ? FlowScenes::Menu : FlowScenes::Training));
}

// Takes the name by value so the coroutine owns it across the wait; a reference to the caller's
// temporary string would dangle.
tw::Routine Loading::LoadScene(std::string sceneName) {
    co_await tw::Wait(waitForSecond);
    tw::Engine::Get().LoadScene(sceneName);
}
