#include <string>

#include "engine/app/ScriptCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptLine.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace tw {
namespace {

// As a button would: the operation runs on the first component of the
// object that has it. A failure inside the operation is the game's own
// error, contained and logged as for a button, so the script goes on.
std::string InvokeOp(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, 3, "OBJECT OPERATION [ARG]");
    const std::string& path = args.at(0);
    const std::string& operation = args.at(1);
    GameObject& object = ctx.Object(path);
    OpArg arg;
    if (args.size() == 3) arg = args.at(2);
    std::string error;
    switch (ctx.engine.InvokeOperation(object, operation, arg, &error)) {
        case Engine::InvokeResult::Ok: return "ok";
        case Engine::InvokeResult::UnknownOperation:
            throw ScriptError(QuoteScriptWord(path, true) + " has no operation " + operation);
        case Engine::InvokeResult::BadArgument: throw ScriptError("invoke: " + error);
        case Engine::InvokeResult::Failed: return "failed: " + error;
    }
    return "ok";
}

std::string ExpectScene(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "NAME");
    ExpectScriptValue(QuoteScriptWord(args.at(0)), QuoteScriptWord(ctx.engine.activeSceneName()));
    return "ok";
}

std::string ExpectActive(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "PATH true|false");
    const bool expected = args.Bool(1);
    const bool active = ctx.Object(args.at(0)).activeInHierarchy();
    ExpectScriptValue(expected ? "true" : "false", active ? "true" : "false");
    return "ok";
}

std::string ExpectText(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(2, "PATH \"TEXT\"");
    GameObject& object = ctx.Object(args.at(0));
    std::optional<std::string> text;
    if (const auto& reader = ctx.driver.textReader()) {
        text = reader(object);
    } else if (const auto* widget = object.GetComponent<ui::Text>()) {
        text = widget->text;
    }
    if (!text) throw ScriptError(QuoteScriptWord(args.at(0), true) + " has no text");
    ExpectScriptValue(QuoteScriptWord(args.at(1), true), QuoteScriptWord(*text, true));
    return "ok";
}

// Read-only answers for a driver that decides as it goes (a player's
// script, a test that plays): never a failure, whatever is up.
std::string QueryScene(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(0, "");
    return QuoteScriptWord(ctx.engine.activeSceneName());
}

std::string QueryActive(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "PATH");
    try {
        return ctx.Object(args.at(0)).activeInHierarchy() ? "true" : "false";
    } catch (const ScriptError&) {
        return "missing";
    }
}

// An object's place in the world, "x,y,z" in metres (as `enemies` lists them).
std::string QueryPosition(ScriptContext& ctx, const ScriptArgs& args) {
    args.Need(1, "PATH");
    const Vec3 p = ctx.Object(args.at(0)).transform().position();
    return FormatFloat(p.x) + "," + FormatFloat(p.y) + "," + FormatFloat(p.z);
}

}  // namespace

void AddObjectCommands(ScriptDriver& driver) {
    driver.AddCommand("query", "position", QueryPosition);
    driver.AddCommand("query", "scene", QueryScene);
    driver.AddCommand("query", "active", QueryActive);
    driver.AddCommand("invoke", InvokeOp);
    driver.AddCommand("expect", "scene", ExpectScene);
    driver.AddCommand("expect", "active", ExpectActive);
    driver.AddCommand("expect", "text", ExpectText);
}

}  // namespace tw
