#pragma once
// The daily-reward package as the game sees it: a calendar of day records,
// one claim per calendar day, and a claim event carrying the day number
// (1 for the first day of the calendar).
#include <cstdint>
#include <functional>
#include <string>

namespace tw::daily {

struct RewardRecord {
    std::string unit;
    int amount = 0;
};

using ClaimHandler = std::function<void(int day)>;

class DailyRewards {
public:
    virtual ~DailyRewards() = default;

    virtual int DayCount() const = 0;
    // Day 1 is the first record; std::out_of_range outside the calendar.
    virtual const RewardRecord& GetReward(int day) const = 0;
    // The day number the next claim pays out.
    virtual int NextDay() const = 0;
    // True when today's claim has not been taken yet.
    virtual bool CanClaim() const = 0;
    // Takes today's claim: the day number advances (wrapping after the last
    // day) and the claim event runs. False, and nothing happens, when
    // today's is taken or there is no calendar.
    virtual bool Claim() = 0;

    // Handlers are kept per owner (an object or component id): subscribing
    // an owner again returns its first token and adds nothing.
    virtual int Subscribe(std::uint64_t owner, ClaimHandler handler) = 0;
    virtual void Unsubscribe(int token) = 0;
    virtual int SubscriberCount() const = 0;

    // Days since 1970-01-01 on the package's clock (the local calendar).
    virtual std::int64_t Today() const = 0;
};

// The running engine's package.
DailyRewards& Rewards();

}  // namespace tw::daily
