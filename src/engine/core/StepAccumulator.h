#pragma once
// Turns the wall time between drawn frames into whole logic steps of one
// fixed length. Time left over waits for the next frame; beyond the cap the
// debt is dropped, so a stall slows the game down instead of making shots
// and bodies jump to catch up.
#include <cmath>

namespace tw {

class StepAccumulator {
public:
    StepAccumulator(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

    // The logic steps to run for a drawn frame `elapsed` seconds after the last.
    int Advance(double elapsed) {
        if (elapsed > 0 && std::isfinite(elapsed)) pending_ += elapsed;
        // A frame of exactly one step's length is one step, rounding aside.
        const double steps = std::floor(pending_ / step_ + 1e-6);
        if (steps > maxSteps_) {
            pending_ = 0;
            return maxSteps_;
        }
        const int n = static_cast<int>(steps);
        pending_ = std::max(0.0, pending_ - n * step_);
        return n;
    }
    // Forgets the time owed (after a suspension, which ran on its own clock).
    void Reset() { pending_ = 0; }
    double pending() const { return pending_; }
    double step() const { return step_; }

private:
    double step_;
    int maxSteps_;
    double pending_ = 0;
};

}  // namespace tw
