/*
 * Runs a script line by line against the engine. Commands register under a name, or a name and a
 * subcommand; Run splits each line, Execute picks the handler and builds its arguments, and the
 * echo with its result goes to the output. The first exception ends the run with 1, while a quit
 * or the end of the script gives 0.
 */
#include "engine/app/ScriptDriver.h"

#include <istream>
#include <ostream>

#include "engine/app/ScriptCommands.h"
#include "engine/app/ScriptLine.h"
#include "platform/SafeText.h"

namespace tw {

ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
    AddRunCommands(*this);
    AddPrefCommands(*this);
    AddObjectCommands(*this);
}

void ScriptDriver::AddCommand(std::string name, Handler handler) {
    // Indexing creates the entry when missing, so a name can hold both its own handler and
    // subcommands, added in either order. Adding the same one again replaces it.
    commands_[std::move(name)].handler = std::move(handler);
}

void ScriptDriver::AddCommand(std::string name, std::string sub, Handler handler) {
    commands_[std::move(name)].subs[std::move(sub)] = std::move(handler);
}

bool ScriptDriver::HasCommand(std::string_view name, std::string_view sub) const {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    if (sub.empty()) return static_cast<bool>(it->second.handler);
    return it->second.subs.find(sub) != it->second.subs.end();
}

std::string ScriptDriver::Execute(ScriptContext& ctx, std::vector<std::string> words) {
    std::string command = words.front();
    auto it = commands_.find(command);
    if (it == commands_.end()) throw ScriptError("unknown command " + QuoteScriptWord(command, true));
    const Entry& entry = it->second;
    // A matching subcommand wins over the name's own handler. For "expect pref x" the command
    // becomes "expect pref" and the arguments start at word 2; with no match, word 1 is already an
    // argument.
    const Handler* handler = entry.handler ? &entry.handler : nullptr;
    std::size_t first = 1;
    if (words.size() > 1) {
        if (auto sub = entry.subs.find(words[1]); sub != entry.subs.end()) {
            command += " " + words[1];
            handler = &sub->second;
            first = 2;
        }
    }
    if (!handler) {
        std::string known;
        for (const auto& [name, h] : entry.subs) known += (known.empty() ? "" : "|") + name;
        if (words.size() > 1) throw ScriptError("unknown command \"" + command + " " + words[1] + "\"");
        throw ScriptError("usage: " + command + " " + known + " ...");
    }
    ScriptArgs args(command, std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(first), words.end()));
    std::string result = (*handler)(ctx, args);
    std::string echo = command;
    for (const auto& a : args.values()) echo += " " + QuoteScriptWord(a);
    return echo + " -> " + result;
}

int ScriptDriver::Run(std::istream& script, std::string_view name) {
    std::string text;
    int line = 0;
    while (std::getline(script, text)) {
        ++line;
        // A file saved with a byte-order mark still starts with its command.
        if (line == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        // A fresh context for each line, so a listing or quit flag never carries over.
        ScriptContext ctx{*this, engine_, out_, line};
        try {
            auto words = SplitScriptLine(text);
            // Skipping empty lines also keeps words.front() in Execute valid.
            if (words.empty()) continue;
            std::string echo = Execute(ctx, std::move(words));
            out_ << EscapeControlBytes(echo) << '\n';
            for (const auto& l : ctx.listing) out_ << l << '\n';
            out_.flush();
        } catch (const std::exception& e) {
            // Flushed before the error is written, so earlier echoes come first when both streams
            // share a terminal.
            out_.flush();
            err_ << EscapeControlBytes(std::string(name) + ':' + std::to_string(line) + ": " + e.what()) << '\n';
            err_.flush();
            return 1;
        }
        // Checked after printing, so the quitting command is still echoed.
        if (ctx.quit) return 0;
    }
    return 0;
}

}  // namespace tw
