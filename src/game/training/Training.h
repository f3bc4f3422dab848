#pragma once
// The training scene's controller: instruction steps one at a time, the
// target's health bar, the grenade count, a 20-second countdown, then the
// menu through the shared loader.
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Training final : public tw::Behaviour<Training> {
public:
    static void Bind(tw::Operations<Training>& ops);

    void Awake() override;
    void Start() override;
    void Update() override;

    void TrainingButtonClicked();
    void EnemyHit(float dmg);
    void TrainingCompleted();
    void TraningTimeReset();
    void UpdateGameTips();
    void LoadScene(const std::string& sceneName);

    static constexpr float kTrainingSeconds = 20.0f;
    // The line the countdown shows for `secondsLeft`.
    static std::string CountdownLine(float secondsLeft);

    tw::Ref<tw::GameObject> trainingScreen;
    tw::Ref<tw::GameObject> loadingScreen;
    tw::Ref<tw::ui::Image> loadingTopImage;
    tw::Ref<tw::ui::Text> loadingScreenProgress;
    tw::Ref<tw::GameObject> Player;
    tw::Ref<tw::ui::Text> TotalGrenadeCountText, UITotalGrenadeCountText;
    tw::Ref<tw::GameObject> uiController;  // its children are the steps, in order
    int activeButtonIndex = 0;
    tw::Ref<tw::ui::Image> enemyHit;
    float enemyHitDamege = 1.0f;
    tw::Ref<tw::ui::Text> Tips;
    float TraningTime = kTrainingSeconds;
    tw::Ref<tw::ui::Text> TraningTimeEnd;

    bool completed() const { return completed_; }
    // The shown step's NEXT while it can be pressed: the step waits for it.
    tw::ui::Button* WaitingNext() const;

    // A step's NEXT unlocks once the player has tried what it teaches (shot
    // the target, scoped, reloaded...) and the card has been up a moment, or,
    // for a player who does not, after a while.
    static constexpr float kStepUnlockSeconds = 1.5f;
    static constexpr float kStepGiveUpSeconds = 4.0f;

private:
    void UpdateGrenadeCount();
    void UpdateStepInput();
    void UpdateStepLock();
    tw::GameObject* ShownCard() const;
    static tw::ui::Button* NextOf(tw::GameObject* card);  // a card's NEXT
    bool completed_ = false;
    tw::Ref<tw::GameObject> practiceCard_;  // the card whose practice is counted
    float practiceSeconds_ = 0;
    bool practised_ = false;
    bool waitedLastFrame_ = false;
};
