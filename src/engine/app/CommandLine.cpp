/*
 * Reads the program's arguments into one CommandLine, or gives nothing and an error text ready to
 * show. ParseCommandLine first takes the two-word prefs dump command, then walks the options one
 * by one, and last refuses options that do not go together. DefaultDataDir picks a data folder
 * from the environment.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace tw {

namespace {
// The same bound as the script's `frames`: about 46 hours of play.
constexpr long kMaxFrames = 10'000'000;

// Accepts the text only when all of it is a number: from_chars stops at the first foreign
// character, so "12x" fails on the end test, while empty text or an overflowing value fails on ec.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
    return "usage: tarnwick [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--frames N] [--script FILE]\n"
           "                [--scene NAME] [--content-server URL] [--record FILE]\n"
           "       tarnwick --replay FILE [--headless] [--assets DIR]\n"
           "       tarnwick [--headless] --autoplay [--no-videos] [--report FILE] [--data-dir DIR]\n"
           "       tarnwick prefs dump [--data-dir DIR]";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    std::size_t i = 0;
    if (args.size() >= 2 && args[0] == "prefs" && args[1] == "dump") {
        cl.mode = CommandLine::Mode::PrefsDump;
        // The two command words are used up, so option parsing starts after them.
        i = 2;
    } else if (!args.empty() && args[0] == "prefs") {
        error = "unknown prefs command (expected: prefs dump)";
        return std::nullopt;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value so the loop does not read it as an option. It takes whatever
        // comes next, even a word with leading dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error
            // instead of the help.
            cl.mode = CommandLine::Mode::Help;
        } else if (a == "--data-dir") {
            // Must stay ahead of the prefs dump check, which turns away the options below it.
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (cl.mode == CommandLine::Mode::PrefsDump) {
            error = "prefs dump takes only --data-dir, not " + a;
            return std::nullopt;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--no-videos") {
            cl.noVideos = true;
        } else if (a == "--record") {
            if (!value(cl.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(cl.replay)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(cl.report)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, cl.seed)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--content-server") {
            if (!value(cl.contentServer)) return std::nullopt;
            // rfind at position 0 is a prefix test. Passing it also means the text holds more than
            // slashes, so the trimming loop below stops before the string is empty and back()
            // stays valid.
            if (cl.contentServer.rfind("https://", 0) != 0 && cl.contentServer.rfind("http://", 0) != 0) {
                error = "--content-server needs an https:// address, not \"" + cl.contentServer + "\"";
                return std::nullopt;
            }
            while (cl.contentServer.back() == '/') cl.contentServer.pop_back();
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Signed, so that -5 parses as a number and is then refused by the range check.
            long n = 0;
            if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames needs a whole number of frames from 0 to 10000000, not \"" + v + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // These checks wait until every option is read, so the order on the line does not matter:
    // --report may come before --autoplay.
    if ((cl.noVideos || !cl.report.empty()) && !cl.autoplay) {
        error = "--no-videos and --report go with --autoplay";
        return std::nullopt;
    }
    if (!cl.replay.empty() && (!cl.record.empty() || !cl.script.empty() || cl.autoplay || cl.frames || !cl.scene.empty())) {
        error = "--replay plays a record alone: its seed, scene and store come from the file";
        return std::nullopt;
    }
    if (!cl.record.empty() && cl.autoplay) {
        error = "--record and --autoplay cannot run together";
        return std::nullopt;
    }
    if (cl.autoplay && !cl.script.empty()) {
        error = "--autoplay and --script cannot run together";
        return std::nullopt;
    }
    return cl;
}

std::string DefaultDataDir() {
    // An empty variable counts as unset. XDG_DATA_HOME comes first, then HOME, and last a folder
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tarnwick";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tarnwick";
    return ".tarnwick";
}

}  // namespace tw
