#pragma once
// The wall clock `sleep` paces frames to; tests swap in a clock of their
// own so nothing waits for real.
#include <chrono>
#include <functional>
#include <thread>

namespace tw {

struct ScriptClock {
    using TimePoint = std::chrono::steady_clock::time_point;

    std::function<TimePoint()> now;
    std::function<void(TimePoint)> sleepUntil;

    static ScriptClock Wall() {
        return {[] { return std::chrono::steady_clock::now(); },
                [](TimePoint t) { std::this_thread::sleep_until(t); }};
    }
};

}  // namespace tw
