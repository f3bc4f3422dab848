/*
 * Declares a reward package whose only lasting state is two integers in Prefs; the calendar, the
 * clock shift and the subscribers live in memory. The clock is passed in as a function and can be
 * swapped, and Today() is the one place where it is read and the shift added.
 */
#pragma once
// The daily-reward package: the calendar, its state in the store
// ("daily.lastClaimDay", "daily.nextDay") and the claim event.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/DailyReward.h"
#include "platform/Prefs.h"

namespace tw::daily {

class DailyRewardPackage final : public DailyRewards {
public:
    static constexpr std::string_view kLastClaimKey = "daily.lastClaimDay";
    static constexpr std::string_view kNextDayKey = "daily.nextDay";

    using Clock = std::function<std::int64_t()>;

    DailyRewardPackage(Prefs& prefs, std::vector<RewardRecord> calendar, Clock clock);

    int DayCount() const override { return static_cast<int>(calendar_.size()); }
    const RewardRecord& GetReward(int day) const override;
    int NextDay() const override;
    bool CanClaim() const override;
    bool Claim() override;

    int Subscribe(std::uint64_t owner, ClaimHandler handler) override;
    void Unsubscribe(int token) override;
    int SubscriberCount() const override { return static_cast<int>(handlers_.size()); }

    std::int64_t Today() const override { return clock_() + offsetDays_; }

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // Moves the calendar clock by whole days (negative moves it back).
    void MoveClock(std::int64_t days) { offsetDays_ += days; }

private:
    struct Subscription {
        int token;
        std::uint64_t owner;
        ClaimHandler handler;
    };

    // Held by reference, so the store must outlive the package.
    Prefs& prefs_;
    std::vector<RewardRecord> calendar_;
    Clock clock_;
    // Kept apart from the clock, so SetClock leaves an earlier shift in force.
    std::int64_t offsetDays_ = 0;
    std::vector<Subscription> handlers_;
    // Only counts up, so the token of an ended subscription does not remove a later one.
    int nextToken_ = 1;
};

}  // namespace tw::daily
