#pragma once
// Update operations for the lifetime statistics in the stored settings.
#include "platform/Singleton.h"

class GameScore final : public tw::Behaviour<GameScore> {
public:
    static GameScore* instance() { return tw::PersistentSingleton<GameScore>::instance(); }

    void Awake() override;

    void updateEnemyKillShot(int enemyKillShot);
    void updateEnemyKillHeadShot(int enemyKillHeadShot);
    // The stored accuracy becomes the mean of itself and `accuracy`.
    void updateShotAccuracy(float accuracy);
    // Keeps the largest distance; an equal one writes nothing.
    void updateLongestShot(float shot);
};
