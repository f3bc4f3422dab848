#pragma once
// Counts play time in whole minutes: one minute at start, then one per 60 s
// of game time (so pauses and frozen screens do not count).
#include "platform/Singleton.h"

class GamePlayTime final : public tw::Behaviour<GamePlayTime> {
public:
    static constexpr float kInterval = 60.0f;

    static GamePlayTime* instance() { return tw::PersistentSingleton<GamePlayTime>::instance(); }
    static void Bind(tw::Operations<GamePlayTime>& ops);

    void Awake() override;
    void Start() override;

    void UpdateGamePlayTime();
};
