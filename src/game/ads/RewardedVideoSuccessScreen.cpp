/*
 * Shows and hides the reward confirmation and stops time while it is up. Start hides the canvas,
 * Show opens it with a click sound and sets the time scale to 0, and Close reverses both.
 */
#include "game/ads/RewardedVideoSuccessScreen.h"

#include "game/flow/audio/AudioClipFiles.h"

void RewardedVideoSuccessScreen::Bind(tw::Operations<RewardedVideoSuccessScreen>& ops) {
    ops.Add("Show_RewardedVideoSuccessScreen", &RewardedVideoSuccessScreen::Show_RewardedVideoSuccessScreen)
        .Add("Close_RewardedVideoSuccessScreen", &RewardedVideoSuccessScreen::Close_RewardedVideoSuccessScreen);
}

void RewardedVideoSuccessScreen::Awake() {
    registered_ = tw::PersistentSingleton<RewardedVideoSuccessScreen>::Register(*this);
}

void RewardedVideoSuccessScreen::Start() {
    // Only the registered screen hides its canvas; a copy that failed to register leaves its own
    // untouched.
    if (registered_) _canvas->gameObject().SetActive(false);
}

void RewardedVideoSuccessScreen::Show_RewardedVideoSuccessScreen() {
    // The click is a nicety: a scene without the audio facade still confirms.
    if (AudioClipFiles* audio = AudioClipFiles::instance()) audio->PlayUIButtonSound();
    _canvas->gameObject().SetActive(true);
    engine().SetTimeScale(0);
}

void RewardedVideoSuccessScreen::Close_RewardedVideoSuccessScreen() {
    _canvas->gameObject().SetActive(false);
    // Sets normal speed outright; the scale from before Show is not remembered.
    engine().SetTimeScale(1);
}
