#pragma once
// The command line of the tarnwick executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct CommandLine {
    enum class Mode { Run, PrefsDump, Help };
    Mode mode = Mode::Run;
    bool headless = false;
    std::string dataDir;   // empty: the default data folder
    std::string assetsDir; // empty: the default assets folder
    std::uint64_t seed = 1;
    std::optional<long> frames;
    std::string script;
    std::string scene;     // --scene: load this after the splash instead of the flow
    std::string contentServer;  // empty: config.json's contentServer
    bool autoplay = false;   // the bot plays the campaign
    bool noVideos = false;   // ...watching no rewarded video
    std::string report;      // the bot's CSV report
    std::string record;      // --record: the game written to this file
    std::string replay;      // --replay: a recorded game played back
};

// Parses argv; on a bad command line returns nothing and sets `error` to
// a one-line reason.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

// $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick.
std::string DefaultDataDir();

}  // namespace tw
