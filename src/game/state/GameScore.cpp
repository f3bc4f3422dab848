#include "game/state/GameScore.h"

#include <cmath>

#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetFloat;
using tw::PlayerPrefs::GetInt;

void GameScore::Awake() { tw::PersistentSingleton<GameScore>::Register(*this); }

void GameScore::updateEnemyKillShot(int enemyKillShot) {
    tw::PlayerPrefs::SetInt(StaticKey::TotalEnemyKillShot, GetInt(StaticKey::TotalEnemyKillShot, 0) + enemyKillShot);
}

void GameScore::updateEnemyKillHeadShot(int enemyKillHeadShot) {
    tw::PlayerPrefs::SetInt(StaticKey::TotalEnemyKillHeadShot,
                            GetInt(StaticKey::TotalEnemyKillHeadShot, 0) + enemyKillHeadShot);
}

void GameScore::updateShotAccuracy(float accuracy) {
    // A non-finite figure would poison every later mean; keep what is stored.
    if (!std::isfinite(accuracy)) return;
    tw::PlayerPrefs::SetFloat(StaticKey::ShotAccuracy, (GetFloat(StaticKey::ShotAccuracy, 0.0f) + accuracy) * 0.5f);
}

void GameScore::updateLongestShot(float shot) {
    if (shot > GetFloat(StaticKey::LongestShot, 0.0f)) tw::PlayerPrefs::SetFloat(StaticKey::LongestShot, shot);
}
