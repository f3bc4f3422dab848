#pragma once
// Runs a script line by line between engine frames: the automation
// interface for end-to-end tests, bots and replayed bug reports.
//
// A command is one or two words (`frames`, `expect pref`) followed by its
// arguments. Its handler returns what it did, echoed as
// "<command> <args> -> <result>"; it fails by throwing ScriptError, which
// ends the run with "NAME:LINE: <message>" on the error stream and exit 1.
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptClock.h"
#include "engine/app/ScriptContext.h"
#include "engine/app/ScriptError.h"
#include "platform/Engine.h"

namespace tw {

class ScriptDriver {
public:
    using Handler = std::function<std::string(ScriptContext&, const ScriptArgs&)>;
    // Reads the text `expect text` compares, for text widgets other than
    // ui::Text; nothing when the object has none. Unset: the object's
    // ui::Text.
    using TextReader = std::function<std::optional<std::string>(GameObject&)>;

    // Registers the built-in commands.
    ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err = std::cerr);

    // A command of one word; registering a name again replaces it.
    void AddCommand(std::string name, Handler handler);
    // A sub-command, dispatched on the second word: ("expect", "pref").
    void AddCommand(std::string name, std::string sub, Handler handler);
    bool HasCommand(std::string_view name, std::string_view sub = {}) const;

    // 0 at the end of the script or on `quit`; 1 on the first failure.
    int Run(std::istream& script, std::string_view name = "script");

    void SetTextReader(TextReader reader) { textReader_ = std::move(reader); }
    const TextReader& textReader() const { return textReader_; }
    void SetClock(ScriptClock clock) { clock_ = std::move(clock); }
    // One frame of the game's own loop, which `wait` runs: a window's drawn
    // frame (the steps its time owes); unset, one step.
    void SetFrameRunner(std::function<void()> runner) { frameRunner_ = std::move(runner); }
    void RunFrame() const {
        if (frameRunner_) {
            frameRunner_();
        } else {
            engine_.Step();
        }
    }
    const ScriptClock& clock() const { return clock_; }
    Engine& engine() const { return engine_; }

private:
    struct Entry {
        Handler handler;
        std::map<std::string, Handler, std::less<>> subs;
    };
    // Runs one line's words; returns the echo.
    std::string Execute(ScriptContext& ctx, std::vector<std::string> words);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Entry, std::less<>> commands_;
    TextReader textReader_;
    ScriptClock clock_ = ScriptClock::Wall();
    std::function<void()> frameRunner_;
};

}  // namespace tw
