#include "game/state/GamePlayTime.h"

#include "game/state/StaticKey.h"
#include "platform/PlayerPrefs.h"

void GamePlayTime::Bind(tw::Operations<GamePlayTime>& ops) {
    ops.Add("UpdateGamePlayTime", &GamePlayTime::UpdateGamePlayTime);
}

void GamePlayTime::Awake() { tw::PersistentSingleton<GamePlayTime>::Register(*this); }

void GamePlayTime::Start() {
    InvokeRepeating([this] { UpdateGamePlayTime(); }, 0.0f, kInterval);
}

void GamePlayTime::UpdateGamePlayTime() {
    tw::PlayerPrefs::SetInt(StaticKey::GamePlayTime, tw::PlayerPrefs::GetInt(StaticKey::GamePlayTime, 0) + 60);
}
