/*
 * Script commands that write, check and list the engine's preferences. PrefSet turns the value
 * into the named kind before storing it, while ExpectPref and DumpPrefs read the entries back
 * through All() and compare or print their formatted text. They work on the engine's own store, so
 * a script sees its earlier writes along with whatever was there before.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/ScriptCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptLine.h"
#include "platform/Prefs.h"

namespace tw {
namespace {

template <class T>
bool ParseWhole(const std::string& s, T& value) {
    // The whole word must be used up: "12x", "+5" and an empty word fail, and so does a number too
    // large for T.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string PrefSet(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(3, "KEY int|float|text VALUE");
    const std::string& key = args.at(0);
    const std::string& kind = args.at(1);
    const std::string& value = args.at(2);
    Prefs& prefs = ctx.engine.prefs();
    bool stored = false;
    if (kind == "int") {
        std::int32_t i = 0;
        if (!ParseWhole(value, i)) args.Bad(2, "a 32-bit integer");
        stored = prefs.SetInt(key, i);
    } else if (kind == "float") {
        float f = 0;
        // from_chars accepts "inf" and "nan" as floats, so they have to be turned away separately.
        if (!ParseWhole(value, f) || !std::isfinite(f)) args.Bad(2, "a finite float");
        stored = prefs.SetFloat(key, f);
    } else if (kind == "text") {
        stored = prefs.SetString(key, value);
    } else {
        args.Bad(1, "int, float or text");
    }
    // A write the store refused must not read as done.
    if (!stored) throw ScriptError("pref set: the store did not write " + QuoteScriptWord(key));
    return "ok";
}

std::string ExpectPref(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "KEY VALUE");
    const std::string& key = args.at(0);
    const std::string& expected = args.at(1);
    for (const PrefEntry& e : ctx.engine.prefs().All()) {
        if (e.key == key) {
            // Compared as text, so the script must spell the value the way FormatPrefValue does.
            ExpectScriptValue(QuoteScriptWord(expected), QuoteScriptWord(FormatPrefValue(e)));
            return "ok";
        }
    }
    // With no such key, the expected word "nothing" passes, which lets a script check that a key
    // is absent.
    ExpectScriptValue(QuoteScriptWord(expected), "nothing");
    return "ok";
}

// The same lines as `tarnwick prefs dump`.
std::string DumpPrefs(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(0, "");
    auto entries = ctx.engine.prefs().All();
    for (const PrefEntry& e : entries) {
        // The lines go to the context's listing; the returned text holds just the count.
        ctx.listing.push_back(FormatPrefDumpLine(e));
    }
    return std::to_string(entries.size()) + (entries.size() == 1 ? " entry" : " entries");
}

}  // namespace

void AddPrefCommands(ScriptDriver& driver) {
    driver.AddCommand("pref", "set", PrefSet);
    driver.AddCommand("expect", "pref", ExpectPref);
    driver.AddCommand("dump", "prefs", DumpPrefs);
}

}  // namespace tw
