/*
 * Grants one calendar day per date of its clock. CanClaim compares Today() with the last claimed
 * date in the store, NextDay reads which calendar day is due, and Claim writes both values before
 * it calls the subscribers with the day number. The position moves on by claims, not by dates, so
 * a missed date skips no reward.
 */
#include "kits/daily/DailyRewardPackage.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/Log.h"

namespace tw::daily {

namespace {
// Lies below any date Claim can store, so a store with no claim yet lets the first one through.
constexpr int kNever = std::numeric_limits<int>::min();
}  // namespace

DailyRewardPackage::DailyRewardPackage(Prefs& prefs, std::vector<RewardRecord> calendar, Clock clock)
    : prefs_(prefs), calendar_(std::move(calendar)), clock_(std::move(clock)) {}

const RewardRecord& DailyRewardPackage::GetReward(int day) const {
    if (day < 1 || day > DayCount()) {
        throw std::out_of_range("daily reward day " + std::to_string(day) + " is outside the calendar of " +
                                std::to_string(DayCount()) + " days");
    }
    return calendar_.at(static_cast<std::size_t>(day - 1));
}

// Days count from 1. A stored day outside the calendar, as after the file got shorter, starts
// again at 1. In a calendar of 7 days, Claim follows day 3 with 4, and day 7 with 7 % 7 + 1 = 1.
int DailyRewardPackage::NextDay() const {
    int day = prefs_.GetInt(kNextDayKey, 1);
    return day >= 1 && day <= DayCount() ? day : 1;
}

bool DailyRewardPackage::CanClaim() const {
    if (calendar_.empty()) return false;
    // A clock set back before the last claim does not open a new day.
    return Today() > prefs_.GetInt(kLastClaimKey, kNever);
}

bool DailyRewardPackage::Claim() {
    if (calendar_.empty()) {
        Log::Warning("daily: no calendar; nothing to claim");
        return false;
    }
    if (!CanClaim()) {
        Log::Info("daily: today's reward is already claimed");
        return false;
    }
    const int day = NextDay();
    // The store holds an int while Today() is 64-bit. The lower bound keeps a stored claim
    // distinct from kNever.
    const std::int64_t today = std::clamp<std::int64_t>(Today(), kNever + 1, std::numeric_limits<int>::max());
    // The claim is on record before anything is paid, so a failed write
    // never pays twice.
    if (!prefs_.SetInt(kLastClaimKey, static_cast<int>(today)) || !prefs_.SetInt(kNextDayKey, day % DayCount() + 1)) {
        Log::Error("daily: the claim could not be stored; nothing paid");
        return false;
    }
    Log::Info("daily: day " + std::to_string(day) + " claimed");
    const auto now = handlers_;  // a handler may unsubscribe
    for (const auto& s : now) {
        try {
            if (s.handler) s.handler(day);
        } catch (const std::exception& e) {
            Log::Error(std::string("daily: claim handler failed: ") + e.what());
        } catch (...) {
            Log::Error("daily: claim handler failed: unknown error");
        }
    }
    return true;
}

int DailyRewardPackage::Subscribe(std::uint64_t owner, ClaimHandler handler) {
    // An owner already subscribed gets its old token back and the new handler is dropped, so
    // replacing a handler takes an Unsubscribe first.
    for (const auto& s : handlers_) {
        if (s.owner == owner) return s.token;
    }
    int token = nextToken_++;
    handlers_.push_back({token, owner, std::move(handler)});
    return token;
}

void DailyRewardPackage::Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const Subscription& s) { return s.token == token; });
}

}  // namespace tw::daily
