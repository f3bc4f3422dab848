/*
 * Checks and converts the words given to one script command. Every conversion fetches its word
 * through at() and reports failure by throwing ScriptError with the command's name, so a handler
 * can use the results without testing them.
 */
#include "engine/app/ScriptArgs.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "engine/app/ScriptError.h"
#include "engine/app/ScriptLine.h"

namespace tw {

void ScriptArgs::Need(std::size_t min, std::size_t max, std::string_view usage) const {
    if (values_.size() < min || values_.size() > max) {
        throw ScriptError("usage: " + command_ + (usage.empty() ? "" : " ") + std::string(usage));
    }
}

const std::string& ScriptArgs::at(std::size_t i) const {
    // Indexes start at 0 but the message counts from 1: a missing at(0) is "missing argument 1".
    if (i >= values_.size()) throw ScriptError(command_ + ": missing argument " + std::to_string(i + 1));
    return values_[i];
}

void ScriptArgs::Bad(std::size_t i, std::string_view wanted) const {
    throw ScriptError(command_ + ": expected " + std::string(wanted) + ", got " + QuoteScriptWord(at(i)));
}

std::int64_t ScriptArgs::Int(std::size_t i) const {
    const std::string& s = at(i);
    std::int64_t value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12x"
    // parses as 12 but is refused. It also takes no leading space or plus sign.
    if (ec != std::errc() || p != s.data() + s.size()) Bad(i, "an integer");
    return value;
}

std::int64_t ScriptArgs::IntIn(std::size_t i, std::int64_t min, std::int64_t max, std::string_view wanted) const {
    const std::string& s = at(i);
    std::int64_t value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || p != s.data() + s.size() || value < min || value > max) {
        Bad(i, std::string(wanted) + " from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

double ScriptArgs::Number(std::size_t i) const {
    const std::string& s = at(i);
    double value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(value)) Bad(i, "a number");
    return value;
}

float ScriptArgs::Float(std::size_t i) const {
    const double value = Number(i);
    // Tested while still a double, since converting a value beyond the float range is undefined.
    if (std::fabs(value) > FLT_MAX) Bad(i, "a number within the float range");
    return static_cast<float>(value);
}

double ScriptArgs::Seconds(std::size_t i) const {
    double value = Number(i);
    if (value < 0 || value > kMaxSeconds) Bad(i, "seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)));
    return value;
}

bool ScriptArgs::Bool(std::size_t i) const {
    const std::string& s = at(i);
    if (s == "true") return true;
    if (s == "false") return false;
    // Bad never returns, so no return value is needed here.
    Bad(i, "true or false");
}

}  // namespace tw
