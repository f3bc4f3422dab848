// The first scene: it holds the long-lived objects of the whole run. The
// first-run writer comes first so its step runs before anything reads the
// keys it seeds.
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedVideoSuccessScreen.h"
#include "game/content/GameData.h"
#include "game/flow/FrameRateCounter.h"
#include "game/flow/Splash.h"
#include "game/flow/TipsOnLoading.h"
#include "game/flow/effects/ActiveInactive.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/state/CreatePlayerPrefab.h"
#include "game/state/GameEconomy.h"
#include "game/state/GamePlayTime.h"
#include "game/state/GameScore.h"
#include "game/training/DontRunTraining.h"
#include "scenes/Effects.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {

constexpr float kSplashSeconds = 2.0f;

void BuildAudio(tw::Engine& engine, const Content& content) {
    auto& audio = engine.CreateObject("AudioClipFiles").AddComponent<AudioClipFiles>();
    audio.uiButtonClickAudioClip = tw::Sound::GetClip(tw::Sound::kUIButtonClickClip);
    audio.backgroundMusicAudioClip = tw::Sound::GetClip(tw::Sound::kBackgroundMusicClip);
    for (std::size_t i = 0; i < content.stories.size(); ++i) {
        int clip = static_cast<int>(i) % tw::Sound::kBuiltInStoryMusics;
        audio.storyMusicAudioClip.push_back(tw::Sound::GetClip(tw::Sound::StoryMusicClipName(clip)));
    }
}

// The consent panel sits under the ads facade, so it lives as long as it.
void BuildAds(tw::Engine& engine) {
    auto& root = engine.CreateObject("AdsManager");
    auto& ads = root.AddComponent<AdsManager>();
    auto& canvas = ui::Canvas(engine, "GDPR", &root, 100);
    ads.GDPR = canvas;
    ui::Panel(engine, canvas, "Shade", {0, 0, 0, 0.75f});
    auto& card = ui::Panel(engine, canvas, "Card", {0.12f, 0.13f, 0.16f, 1}, 160);
    ui::Label(engine, card, "Title", "Your privacy", 44, {800, 60}, {0, 150});
    ui::Label(engine, card, "Body",
              "We show ads to keep Tarnwick free. May our partners use your data to show ads that suit you? "
              "You can change your mind in Settings, under Privacy.",
              26, {840, 140}, {0, 40});
    ui::Button(engine, card, root, "Personal", "Yes, personalise", {300, 70}, {-320, -120});
    ui::Button(engine, card, root, "Random", "No, thanks", {300, 70}, {0, -120});
    ui::Button(engine, card, root, "GDPR_Cancle", "Ask me later", {300, 70}, {320, -120});
}

void BuildRewardOverlay(tw::Engine& engine) {
    auto& root = engine.CreateObject("RewardedVideoSuccessScreen");
    auto& screen = root.AddComponent<RewardedVideoSuccessScreen>();
    auto& canvas = ui::Canvas(engine, "Canvas", &root, 90);
    screen._canvas = canvas.GetComponent<tw::ui::Canvas>();
    ui::Panel(engine, canvas, "Shade", {0, 0, 0, 0.6f});
    auto& card = ui::Box(engine, canvas, "Card", {640, 320}, {});
    card.AddComponent<tw::ui::Image>().color = {0.1f, 0.3f, 0.15f, 1};
    ui::Label(engine, card, "Title", "Reward granted!", 44, {600, 80}, {0, 70});
    ui::Button(engine, card, root, "Close_RewardedVideoSuccessScreen", "OK", {220, 70}, {0, -80});
}

// The title card. Built after the audio facade, whose start lays silent
// records under every clip (the splash's music must come after that), and
// before the ads facade, whose start marks the run as not the first any
// more (the first-run hint must still see a fresh install).
void BuildTitle(tw::Engine& engine) {
    auto& splash = engine.CreateObject("Splash");
    splash.AddComponent<::Splash>().waitForSecond = kSplashSeconds;
    auto& canvas = ui::Canvas(engine, "Canvas", &splash);
    ui::Panel(engine, canvas, "Background", {0.06f, 0.07f, 0.09f, 1});
    auto& logo = ui::Box(engine, canvas, "Logo", {720, 200}, {0, 60});
    logo.AddComponent<tw::ui::Image>().color = {0.14f, 0.17f, 0.2f, 1};
    ui::Label(engine, logo, "Title", "TARNWICK", 110, {720, 150}, {0, 10}, {0.95f, 0.78f, 0.25f, 1});
    ui::Label(engine, logo, "Subtitle", "SNIPER OPERATIONS", 30, {720, 40}, {0, -75}, {0.8f, 0.82f, 0.85f, 1});
    ui::AddShine(engine, logo, {720, 200});
    ui::Label(engine, canvas, "Studio", "a Tarnwick Studio game", 24, {600, 40}, {0, -300}, {0.6f, 0.62f, 0.66f, 1});
    auto& hint = ui::Label(engine, canvas, "FirstRunHint",
                           "Welcome, soldier! New here? Try TRAINING in the menu to learn the controls.", 26,
                           {1000, 50}, {0, -150}, {0.85f, 0.9f, 0.7f, 1});
    hint.gameObject().AddComponent<ActiveInactive>();
}

// Above every scene's canvases, under the full-screen ads.
void BuildFrameRateCounter(tw::Engine& engine) {
    auto& root = engine.CreateObject("FrameRateCounter");
    auto& counter = root.AddComponent<FrameRateCounter>();
    auto& canvas = ui::Canvas(engine, "Canvas", &root, 20000);
    // The bottom right corner: clear of the level's counts, clock and ammunition.
    auto& badge = ui::Box(engine, canvas, "Badge", {84, 24}, {594, -344});
    auto& face = badge.AddComponent<tw::ui::Image>();
    face.color = {0, 0, 0, 0.55f};
    face.raycastTarget = false;  // never in the way of a press
    ui::PinToEdges(badge);
    counter.label = ui::Label(engine, badge, "Text", "-- FPS", 16, {84, 24}, {}, {0.55f, 1.0f, 0.55f, 1});
    counter.badge = badge;
    badge.SetActive(false);
}

}  // namespace

void BuildSplash(tw::Engine& engine, const Content& content) {
    engine.CreateObject("CreatePlayerPrefab").AddComponent<CreatePlayerPrefab>();

    engine.CreateObject("GameData").AddComponent<GameData>().allStoryInformation = content.stories;
    engine.CreateObject("GameEconomy").AddComponent<GameEconomy>();
    engine.CreateObject("GameScore").AddComponent<GameScore>();
    engine.CreateObject("GamePlayTime").AddComponent<GamePlayTime>();
    engine.CreateObject("TipsOnLoading").AddComponent<TipsOnLoading>().Tips = content.tips;
    engine.CreateObject("DontRunTraining").AddComponent<DontRunTraining>();

    BuildAudio(engine, content);
    BuildTitle(engine);
    BuildAds(engine);
    BuildRewardOverlay(engine);
    BuildFrameRateCounter(engine);
}

}  // namespace Scenes
