/*
 * Registers the script checks on engine time scale and log text, and gathers every command group
 * into the single call the executable makes. A check that fails throws ScriptError; one that holds
 * replies "ok".
 */
#include <cmath>

#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "platform/Log.h"

namespace tw {

void AddEngineStateCommands(ScriptDriver& driver) {
    driver.AddCommand("expect", "timescale", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "X");
        float want = args.Float(0);
        float got = ctx.engine.timeScale();
        // The tolerance absorbs float rounding: 0.50005 passes for 0.5, while 0.501 fails.
        if (std::fabs(got - want) > 1e-4f) throw ScriptError("expected timescale " + FormatFloat(want) + ", got " + FormatFloat(got));
        return std::string("ok");
    });
    driver.AddCommand("expect", "log", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(1, "\"TEXT\"");
        const std::string& text = args.at(0);
        if (!Log::Contains(text)) throw ScriptError("expected a log line containing \"" + text + "\", got none");
        return std::string("ok");
    });
}

// A new command group must be added here as well as declared in the header.
void AddGameCommands(ScriptDriver& driver) {
    AddEngineStateCommands(driver);
    AddWidgetCommands(driver);
    AddAdsCommands(driver);
    AddDailyCommands(driver);
    AddLevelCommands(driver);
    AddPromoCommands(driver);
    AddMenuCommands(driver);
    AddPlayCommands(driver);
}

}  // namespace tw
