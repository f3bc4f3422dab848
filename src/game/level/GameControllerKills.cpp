// Kill reports from the kits, the per-level counters and the lifetime shot
// statistics folded in at completion.
#include <cmath>

#include "game/level/GameController.h"
#include "game/level/HitAnalyser.h"
#include "game/state/StaticKey.h"
#include "game/state/StoredCounters.h"
#include "platform/Damage.h"
#include "platform/PlayerPrefs.h"

using tw::PlayerPrefs::GetFloat;
using tw::PlayerPrefs::GetInt;
using tw::PlayerPrefs::SetFloat;

void GameController::NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) {
    if (killBy == tw::kKillByPlayer) {
        // The kill's counters as one change: one commit in the frame of the
        // shot rather than one per counter.
        tw::PlayerPrefs::Batch kill;
        if (hitBody == tw::kHeadHitBox) {
            hitAnalyser->Get<HitAnalyser>().OnSetHit("Head Shot", 100);
            LevelHeadShotAdd();
        }
        LevelKillShotAdd();
        UpdateLongestShot(maximumDistance);
    }
    --TotalEnemyCount;
    if (TotalEnemyCount <= 0) LevelComplete();
}

void GameController::LevelKillShotAdd() { StoredCounters::Add(StaticKey::LevelKillShot, 1); }
void GameController::LevelHeadShotAdd() { StoredCounters::Add(StaticKey::LevelHeadShot, 1); }
void GameController::UpdateLongestShot(float shot) { StoredCounters::KeepLargest(StaticKey::LongestShot, shot); }

void GameController::UpdateEnemyKillShot() {
    StoredCounters::Add(StaticKey::TotalEnemyKillShot, GetInt(StaticKey::LevelKillShot, 0));
}

void GameController::UpdateEnemyKillHeadShot() {
    StoredCounters::Add(StaticKey::TotalEnemyKillHeadShot, GetInt(StaticKey::LevelHeadShot, 0));
}

void GameController::UpdateShotAccuracy() {
    const float previous = GetFloat(StaticKey::ShotAccuracy, 0.0f);
    const float left = PlayerBulletsCounts();
    const float spare = totalBullets - static_cast<float>(TotalEnemy);
    // With no bullet to spare the level's accuracy has no value: keep the
    // stored one rather than write a NaN or an infinity.
    if (!(spare > 0)) return;
    const float level = left / spare * 100.0f;
    float next = previous == 0.0f ? level : (previous + level) * 0.5f;
    if (!std::isfinite(next)) return;
    if (next <= 0) next = 0;
    else if (next >= 100) next = 100;
    SetFloat(StaticKey::ShotAccuracy, next);
}
