/*
 * Turns the calendar file into day records, all or nothing. LoadCalendar reads and parses the
 * text, ParseCalendar walks the list, and ParseDay checks one entry and throws BadCalendar with
 * its path, which ParseCalendar turns into a log line and an empty result. Days are numbered by
 * position, so leaving out a single bad entry would shift all the days after it.
 */
#include "kits/daily/DailyCalendar.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace tw::daily {

namespace {

struct BadCalendar : std::runtime_error {
    BadCalendar(const std::string& path, const std::string& what)
        : std::runtime_error(std::string(kCalendarFile) + ": " + path + ": " + what) {}
};

RewardRecord ParseDay(const Json& j, const std::string& path) {
    if (!j.is_object()) throw BadCalendar(path, "must be an object");
    auto unit = j.find("unit");
    if (unit == j.end() || !unit->is_string()) throw BadCalendar(path + ".unit", "must be a text");
    auto amount = j.find("amount");
    // The range is checked on the 64-bit value before the cast to int: 2147483647 passes,
    // 2147483648 is refused. An amount written as 5.0 is refused too, since the parser does not
    // hold it as an integer.
    if (amount == j.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 0 ||
        amount->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw BadCalendar(path + ".amount", "must be a whole number, 0 or more");
    }
    return RewardRecord{unit->get<std::string>(), static_cast<int>(amount->get<std::int64_t>())};
}

}  // namespace

std::vector<RewardRecord> ParseCalendar(const Json& doc) {
    try {
        auto days = doc.is_object() ? doc.find("days") : doc.end();
        if (!doc.is_object() || days == doc.end() || !days->is_array() || days->empty()) {
            throw BadCalendar("days", "must be a list of at least one day");
        }
        std::vector<RewardRecord> out;
        for (std::size_t i = 0; i < days->size(); ++i) out.push_back(ParseDay(days->at(i), "days[" + std::to_string(i) + "]"));
        return out;
    } catch (const BadCalendar& e) {
        Log::Error(std::string(e.what()) + "; no daily rewards");
        return {};
    }
}

std::vector<RewardRecord> LoadCalendar(const Assets* assets) {
    std::optional<std::string> text = assets ? assets->ReadText(kCalendarFile) : std::nullopt;
    if (!text) {
        Log::Error(std::string(kCalendarFile) + ": $: file is missing; no daily rewards");
        return {};
    }
    // With these arguments the parser does not throw on bad text but returns a discarded value.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(std::string(kCalendarFile) + ": $: not valid JSON; no daily rewards");
        return {};
    }
    return ParseCalendar(doc);
}

}  // namespace tw::daily
