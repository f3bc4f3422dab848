#pragma once
// The overlay that confirms a granted reward. Showing it freezes play
// until the player closes it.
#include "platform/Ref.h"
#include "platform/Singleton.h"
#include "platform/ui/Canvas.h"

class RewardedVideoSuccessScreen final : public tw::Behaviour<RewardedVideoSuccessScreen> {
public:
    static RewardedVideoSuccessScreen* instance() {
        return tw::PersistentSingleton<RewardedVideoSuccessScreen>::instance();
    }
    static void Bind(tw::Operations<RewardedVideoSuccessScreen>& ops);

    void Awake() override;
    void Start() override;  // starts hidden

    void Show_RewardedVideoSuccessScreen();
    void Close_RewardedVideoSuccessScreen();

    tw::Ref<tw::ui::Canvas> _canvas;  // its close button calls Close_RewardedVideoSuccessScreen

private:
    bool registered_ = false;
};
