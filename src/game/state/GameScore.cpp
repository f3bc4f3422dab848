/*
 * Folds new shot figures into their stored values: kills are added, accuracy is averaged with the
 * stored figure, and the longest shot replaces a smaller one.
 */
#include "game/state/GameScore.h"

#include <cmath>

#include "game/state/StaticKey.h"
#include "game/state/StoredCounters.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetFloat;

void GameScore::Awake() { tw::PersistentSingleton<GameScore>::Register(*this); }

void GameScore::updateEnemyKillShot(int enemyKillShot) { StoredCounters::Add(StaticKey::TotalEnemyKillShot, enemyKillShot); }

void GameScore::updateEnemyKillHeadShot(int enemyKillHeadShot) {
    StoredCounters::Add(StaticKey::TotalEnemyKillHeadShot, enemyKillHeadShot);
}

void GameScore::updateShotAccuracy(float accuracy) {
    // A non-finite figure would poison every later mean; keep what is stored.
    if (!std::isfinite(accuracy)) return;
    // Recent figures weigh most, since a new one halves the share of those before it: starting
    // from 0, accuracies of 80 and 60 store 40 and then 50.
    tw::PlayerPrefs::SetFloat(StaticKey::ShotAccuracy, (GetFloat(StaticKey::ShotAccuracy, 0.0f) + accuracy) * 0.5f);
}

void GameScore::updateLongestShot(float shot) { StoredCounters::KeepLargest(StaticKey::LongestShot, shot); }
