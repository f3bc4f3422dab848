/*
 * Adds a fixed amount to the stored play-time total on a repeating timer, first with no delay and
 * then once per interval.
 */
#include "game/state/GamePlayTime.h"

#include "game/state/StaticKey.h"
#include "game/state/StoredCounters.h"

void GamePlayTime::Bind(tw::Operations<GamePlayTime>& ops) {
    ops.Add("UpdateGamePlayTime", &GamePlayTime::UpdateGamePlayTime);
}

void GamePlayTime::Awake() { tw::PersistentSingleton<GamePlayTime>::Register(*this); }

void GamePlayTime::Start() {
    InvokeRepeating([this] { UpdateGamePlayTime(); }, 0.0f, kInterval);
}

// The amount added has to match kInterval, or the total drifts from the time played.
void GamePlayTime::UpdateGamePlayTime() {
    // Saturating: a stored total near the 32-bit limit stops there.
    StoredCounters::Add(StaticKey::GamePlayTime, 60);
}
