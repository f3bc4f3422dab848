/*
 * Runs the training scene as a row of step cards, of which one is shown, under a countdown that
 * ends in the menu scene. TrainingButtonClicked moves to the next card, called by a timer at the
 * start, by a NEXT press, or by a hit that leaves the bar low enough. On each frame Update
 * refreshes the counters, checks the deadline, sets whether NEXT may be pressed and only then
 * handles the key and the player's controls, which depend on that lock. completed_ makes the
 * ending happen once.
 */
#include "game/training/Training.h"

#include <cmath>
#include <exception>

#include "game/ads/AdsManager.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/TipsOnLoading.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/state/StaticKey.h"
#include "game/training/StepHint.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"

namespace {

// The training's own failures are logged where they happen and the scene
// goes on.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    // Absorbs only std::exception and its descendants, and whatever fn did before throwing stays
    // done.
    try {
        fn();
    } catch (const std::exception& e) {
        tw::Log::Error(std::string("Training: ") + what + ": " + e.what());
    }
}

// A hit of 100 takes 0.25 off the bar. Starting from 1, the third such hit leaves 0.25 and the
// fourth reaches 0, which is below kAdvanceBelow.
constexpr float kDamageToBar = 0.0025f;
constexpr float kAdvanceBelow = 0.1f;

}  // namespace

void Training::Bind(tw::Operations<Training>& ops) {
    ops.Add("TrainingButtonClicked", &Training::TrainingButtonClicked)
        .Add("EnemyHit", &Training::EnemyHit)
        .Add("TrainingCompleted", &Training::TrainingCompleted)
        .Add("TraningTimeReset", &Training::TraningTimeReset);
}

void Training::Awake() { Player = engine().Find(tw::kPlayerObject); }

void Training::Start() {
    // A run without an AdsManager is accepted quietly here, whereas TrainingCompleted logs its
    // absence.
    if (AdsManager* ads = AdsManager::instance()) ads->HideBanner();
    TraningTime = kTrainingSeconds;
    InvokeRepeating([this] { UpdateGameTips(); }, 0.0f, 1.0f);
    trainingScreen->SetActive(true);
    loadingScreen->SetActive(false);
    // The first card appears after a second, by the same path that a NEXT press takes.
    Invoke([this] { TrainingButtonClicked(); }, 1.0f);
    tw::PlayerPrefs::SetInt(StaticKey::RunOnlyOnce, 0);
}

void Training::UpdateGameTips() {
    Guarded("tips", [this] { Tips->text = TipsOnLoading::Current().GetRandomTips(); });
}

void Training::UpdateGrenadeCount() {
    Guarded("grenade count", [this] {
        // Looked up again on each call; if the lookup throws, both labels keep the count they had.
        const tw::WeaponSlot& grenade =
            Player->Child(tw::kFpsWeapons).Get<tw::WeaponManager>().weapon(tw::kGrenadeSlot);
        const std::string count = std::to_string(grenade.ammo);
        TotalGrenadeCountText->text = count;
        UITotalGrenadeCountText->text = count;
    });
}

std::string Training::CountdownLine(float secondsLeft) {
    // Halves round to the even neighbour (the default rounding mode).
    const long shown = std::lrint(secondsLeft);
    // For example, 1.5 and 2.5 both show as 2.
    return "Training End In " + std::to_string(shown) + " Sec";
}

void Training::Update() {
    UpdateGrenadeCount();
    TraningTime -= engine().deltaTime();
    TraningTimeEnd->text = CountdownLine(TraningTime);
    // The time stays below zero while the menu loads, so without completed_ this would ask for the
    // ending on each of those frames.
    if (TraningTime < 0 && !completed_) TrainingCompleted();
    UpdateStepLock();
    UpdateStepInput();
}

// Returns the first active child. The result is null before the first card is up, and also when a
// parent is switched off, because the test covers the whole hierarchy.
tw::GameObject* Training::ShownCard() const {
    if (!uiController) return nullptr;
    for (int i = 0; i < uiController->childCount(); ++i) {
        if (tw::GameObject& card = uiController->GetChild(i); card.activeInHierarchy()) return &card;
    }
    return nullptr;
}

// Accepts null so that it can take ShownCard's result directly. The button is found by its
// object's name, so a card whose button object is named otherwise has no NEXT as far as this code
// can tell.
tw::ui::Button* Training::NextOf(tw::GameObject* card) {
    tw::GameObject* next = card ? card->FindChild("TrainingButtonClicked") : nullptr;
    return next ? next->GetComponent<tw::ui::Button>() : nullptr;
}

namespace {
// Whether the player did, this frame, what the step teaches.
bool Tried(TrainingStep step, const tw::Input& input) {
    using A = tw::InputAction;
    const tw::InputAxes mouse = input.MouseLook(), stick = input.StickLook();
    // Look and Aim are met by the slightest mouse or stick movement, while the other steps need
    // their own action pressed in this very frame.
    switch (step) {
        case TrainingStep::Look:
        case TrainingStep::Aim: return mouse.x != 0 || mouse.y != 0 || stick.x != 0 || stick.y != 0;
        case TrainingStep::Fire: return input.Pressed(A::Fire);
        case TrainingStep::Scope: return input.Pressed(A::Scope);
        case TrainingStep::Reload: return input.Pressed(A::Reload);
        case TrainingStep::Switch:
            return input.Pressed(A::NextWeapon) || input.Pressed(A::Weapon1) || input.Pressed(A::Weapon2) ||
                   input.Pressed(A::Weapon3);
        case TrainingStep::Grenade: return input.Pressed(A::Grenade);
        case TrainingStep::Count: break;
    }
    return false;
}
}  // namespace

void Training::UpdateStepLock() {
    tw::GameObject* card = ShownCard();
    if (!card) return;
    // Practice is counted per card: a different card starts again from zero seconds and untried.
    if (practiceCard_.get() != card) {
        practiceCard_ = card;
        practiceSeconds_ = 0;
        practised_ = false;
    }
    practiceSeconds_ += engine().deltaTime();
    // Once set, practised_ holds until the card changes, so the player need not repeat the action
    // while the minimum time runs.
    if (const auto* hint = card->GetComponent<StepHint>(); hint && Tried(hint->step, tw::Input::current())) {
        practised_ = true;
    }
    if (tw::ui::Button* next = NextOf(card)) {
        // The first limit applies even to a player who has already tried the step; the second
        // opens NEXT for one who never does, so nobody is held on a card.
        next->interactable = practiceSeconds_ >= kStepUnlockSeconds &&
                             (practised_ || practiceSeconds_ >= kStepGiveUpSeconds);
    }
}

// Gives the button only if it can be pressed now; an unlocked one that is hidden or disabled
// counts as not waiting.
tw::ui::Button* Training::WaitingNext() const {
    tw::ui::Button* next = NextOf(ShownCard());
    return next && next->interactable && next->isActiveAndEnabled() ? next : nullptr;
}

// While a step waits for NEXT the cursor is free to click it and Enter,
// Space or A press it; the player's controls rest meanwhile, so that press
// neither jumps nor fires. On the range otherwise the mouse looks.
void Training::UpdateStepInput() {
    tw::Input& input = tw::Input::current();
    tw::ui::Button* next = WaitingNext();
    bool keyed = false;
    // Only a card already waiting last frame takes the key: the player saw it
    // unlocked, and the controls were resting when the press came.
    if (next && waitedLastFrame_ && input.GetKeyDown(tw::Key::Submit)) {
        next->Press();
        keyed = true;
        // The press may have switched cards, so the pointer from before it no longer tells whether
        // a step is waiting.
        next = WaitingNext();
    }
    waitedLastFrame_ = next != nullptr;
    const bool onRange = !completed_ && trainingScreen && trainingScreen->activeInHierarchy();
    if (onRange && !next) input.RequestMouseLook();
    if (Player) {
        // Not back on the frame of the key press: its jump is still this frame's.
        if (auto* controls = Player->GetComponent<tw::PlayerControls>()) controls->SetEnabled(!next && !keyed);
    }
}

void Training::TrainingCompleted() {
    if (completed_) return;
    // Set before the work below, so that a repeated call returns at the guard and cannot start a
    // second scene load.
    completed_ = true;
    tw::PlayerPrefs::SetInt(StaticKey::RunTraining, 1);
    // Guarded so that a missing AdsManager or a failing interstitial is logged and the menu still
    // loads.
    Guarded("interstitial", [] {
        AdsManager* ads = AdsManager::instance();
        if (!ads) throw tw::MissingObject("no AdsManager in this run");
        ads->ShowInterstitial();
    });
    trainingScreen->SetActive(false);
    loadingScreen->SetActive(true);
    LoadScene(FlowScenes::Menu);
}

// Restores the full time but leaves completed_ alone, so it does not reopen a training that has
// ended.
void Training::TraningTimeReset() { TraningTime = kTrainingSeconds; }

void Training::EnemyHit(float dmg) {
    practised_ = true;  // a hit is an aimed shot, whatever fired it
    // Not clamped, so a heavy hit can take the value below zero; TargetReaction clamps it for its
    // own bar.
    enemyHitDamege -= dmg * kDamageToBar;
    enemyHit->SetFillAmount(enemyHitDamege);
    if (enemyHitDamege < kAdvanceBelow) TrainingButtonClicked();
}

// activeButtonIndex names the card to show next, not the one on screen. With three cards,
// successive calls show 0, 1, 2 and then 2 again, the index resting at 3.
void Training::TrainingButtonClicked() {
    Guarded("button sound", [] {
        AudioClipFiles* audio = AudioClipFiles::instance();
        if (!audio) throw tw::MissingObject("no AudioClipFiles in this run");
        audio->PlayUIButtonSound();
    });
    const int steps = uiController->childCount();
    if (steps == 0) return;
    // Hiding them all first leaves a single card on, whichever was up before, and ShownCard relies
    // on that.
    for (int i = 0; i < steps; ++i) uiController->GetChild(i).SetActive(false);
    // Past the last step the last one stays up.
    const int shown = activeButtonIndex < steps ? activeButtonIndex : steps - 1;
    uiController->GetChild(shown).SetActive(true);
    if (activeButtonIndex < steps) ++activeButtonIndex;
}

void Training::LoadScene(const std::string& sceneName) {
    StartRoutine(SceneLoader::LoadAsynchronously(sceneName, loadingTopImage, loadingScreenProgress));
}
