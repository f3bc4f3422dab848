#pragma once
// The arguments of one script command, with the checked conversions every
// command needs; a bad argument throws ScriptError naming the command.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class ScriptArgs {
public:
    // An hour: longer is a typo in a script, not play.
    static constexpr double kMaxSeconds = 3600;
    // The most frames one command (or --frames) runs: about 46 hours of play.
    static constexpr std::int64_t kMaxFrames = 10'000'000;

    ScriptArgs(std::string command, std::vector<std::string> values)
        : command_(std::move(command)), values_(std::move(values)) {}

    // The command's words, e.g. "expect pref".
    const std::string& command() const { return command_; }
    const std::vector<std::string>& values() const { return values_; }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

    // "usage: <command> <usage>" unless min <= size() <= max.
    void Need(std::size_t min, std::size_t max, std::string_view usage) const;
    void Need(std::size_t count, std::string_view usage) const { Need(count, count, usage); }

    const std::string& at(std::size_t i) const;
    std::int64_t Int(std::size_t i) const;
    // An integer from `min` to `max`; `wanted` says what it is ("a frame count").
    std::int64_t IntIn(std::size_t i, std::int64_t min, std::int64_t max, std::string_view wanted) const;
    // A finite number.
    double Number(std::size_t i) const;
    // A number that fits a float (1e300 does not: it would be infinity).
    float Float(std::size_t i) const;
    // A number of seconds from zero to kMaxSeconds.
    double Seconds(std::size_t i) const;
    // "true" or "false".
    bool Bool(std::size_t i) const;

    [[noreturn]] void Bad(std::size_t i, std::string_view wanted) const;

private:
    std::string command_;
    std::vector<std::string> values_;
};

// A number as a command's answer writes it: six decimals at most, no
// trailing zeros ("640", "12.5").
inline std::string ScriptNumber(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace tw
