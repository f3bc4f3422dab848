#pragma once
// A per-app training switch that a small settings document on the content
// server can set. Nothing in the game starts its download or reads the
// switch; whether training runs is the stored RunTraining flag's business.
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/Singleton.h"

struct GameSetting {
    std::string appId;
    std::string trainingRun;  // "True" or "False", any case, spaces allowed
};

struct AllGameSetting {
    std::vector<GameSetting> gameSetting;
};

// Parses a downloaded settings document; throws tw::JsonRecordError when it
// is not one.
AllGameSetting ParseAllGameSetting(std::string_view text);

class DontRunTraining final : public tw::Behaviour<DontRunTraining> {
public:
    static constexpr const char* kSettingsPath = "/GamesData/Tarnwick/Tarnwick-gameSettings.txt";

    static DontRunTraining* instance() { return tw::PersistentSingleton<DontRunTraining>::instance(); }
    static void Bind(tw::Operations<DontRunTraining>& ops);

    void Awake() override { tw::PersistentSingleton<DontRunTraining>::Register(*this); }
    void Start() override;

    tw::Routine LoadFile(std::string url);
    void UpdateGameSettingForUsing();

    std::string file;
    bool _trainingRun = true;
    AllGameSetting allGameSetting;
};
