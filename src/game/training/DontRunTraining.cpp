/*
 * Fetches a list of per-app rows and sets a switch from those whose appId equals this app's bundle
 * identifier. Start has to run before the default address is used, since it builds it. The
 * downloaded body is parsed, kept in allGameSetting and applied in one callback, and a
 * std::exception from either step is logged by LoadRemoteDocument. The kept list can be applied
 * again without another download.
 */
#include "game/training/DontRunTraining.h"

#include <cctype>
#include <stdexcept>

#include "game/promo/RemoteDocument.h"
#include "platform/AppFacts.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace {
constexpr std::string_view kUnconfigured = "com.Company";

// "True"/"False" in any case with surrounding white space; an absent value
// is false. Anything else is not a flag.
bool ParseFlag(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string word;
    for (std::size_t i = b; i < e; ++i) word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    if (word == "true") return true;
    // Tests the untrimmed text, so only a truly empty value counts as absent; white space alone
    // trims to an empty word and throws.
    if (word == "false" || text.empty()) return false;
    throw std::invalid_argument("trainingRun \"" + text + "\" is not True or False");
}
}  // namespace

AllGameSetting ParseAllGameSetting(std::string_view text) {
    tw::RecordReader<GameSetting> row;
    row.Text("appId", &GameSetting::appId).Text("trainingRun", &GameSetting::trainingRun);
    tw::RecordReader<AllGameSetting> doc;
    doc.List("gameSetting", &AllGameSetting::gameSetting, std::move(row));
    const tw::Json json = tw::ParseJsonDocument(text);
    return doc.Read(json);
}

void DontRunTraining::Bind(tw::Operations<DontRunTraining>& ops) {
    ops.Add("LoadFile", [](DontRunTraining& d, const tw::OpArg& arg) {
        // A missing or empty argument falls back to the address that Start built.
        d.StartRoutine(d.LoadFile(arg && !arg->empty() ? *arg : d.file));
    });
    ops.Add("UpdateGameSettingForUsing", &DontRunTraining::UpdateGameSettingForUsing);
}

void DontRunTraining::Start() {
    _trainingRun = true;
    allGameSetting = {};
    file = tw::AppFacts::Of(engine()).contentServer + kSettingsPath;
}

tw::Routine DontRunTraining::LoadFile(std::string url) {
    return promo::LoadRemoteDocument(engine(), std::move(url), [this](const std::string& body) {
        // The assignment happens only once parsing has returned, so a document that fails to parse
        // leaves the earlier list in place.
        allGameSetting = ParseAllGameSetting(body);
        UpdateGameSettingForUsing();
    });
}

void DontRunTraining::UpdateGameSettingForUsing() {
    const std::string id = tw::AppFacts::Of(engine()).bundleIdentifier;
    if (id.size() < kUnconfigured.size()) throw std::out_of_range("bundle identifier \"" + id + "\" is too short");
    // A prefix test, so "com.Company.Game" is turned away as well as "com.Company" itself, and the
    // switch keeps its value.
    if (id.compare(0, kUnconfigured.size(), kUnconfigured) == 0) {
        tw::Log::Error("Bundle Identifier Not Found ");
        return;
    }
    // Row by row, so rows before a bad one stay applied; the last match wins.
    for (const auto& row : allGameSetting.gameSetting) {
        if (row.appId == id) _trainingRun = ParseFlag(row.trainingRun);
    }
}
