// The level's keys: Esc (gamepad Start) pauses and resumes, F switches
// auto-fire, H takes the health pack on offer; a window losing focus
// pauses play, as a phone game pauses when put away. While play is on the
// mouse looks; any screen frees the cursor.
#include "game/ads/RewardedVideoSuccessScreen.h"
#include "game/level/GameController.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"

namespace {
bool Up(const tw::Ref<tw::GameObject>& screen) { return screen && screen->activeInHierarchy(); }
}  // namespace

bool GameController::PlayingWithNoScreenUp() const {
    if (!setUpDone_ || ended() || engine().timeScale() <= 0 || engine().suspended()) return false;
    for (const auto* screen : {&gamePauseScreen, &gameCompleteScreen, &gameFailScreen, &gameFirstRunCompleteScreen,
                               &gameLoadingScreen, &gameLavelSaveRewardedVideoScreen, &game2XRewardedVideoScreen,
                               &ConfirmationScreen}) {
        if (Up(*screen)) return false;
    }
    if (RewardedVideoSuccessScreen* overlay = RewardedVideoSuccessScreen::instance()) {
        if (overlay->_canvas && overlay->_canvas->enabled() && overlay->_canvas->gameObject().activeInHierarchy()) {
            return false;
        }
    }
    return !Character().isDead();
}

void GameController::HandleInput() {
    tw::Input& input = tw::Input::current();
    if (PlayingWithNoScreenUp()) {
        if (input.focusLost() || input.Pressed(tw::InputAction::Pause)) {
            PauseGame();
            return;
        }
        input.RequestMouseLook();
        if (input.Pressed(tw::InputAction::AutoFire)) AutoFireOnOff();
        if (input.Pressed(tw::InputAction::HealthPack) && Up(freeHealthButton)) {
            if (auto* button = freeHealthButton->GetComponent<tw::ui::Button>(); button && button->interactable) {
                button->Press();
            }
        }
        return;
    }
    // The pause screen alone: the same key resumes.
    if (Up(gamePauseScreen) && !ended() && input.Pressed(tw::InputAction::Pause)) ResumeGame();
}
