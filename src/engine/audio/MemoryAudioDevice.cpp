/*
 * Renders audio into memory on demand, with no sound hardware. Advance turns elapsed time into
 * whole frames and Render pulls them onto the end of kept_, from which Last hands out the newest
 * part. Sizes ending in "Samples" count floats, two for each stereo frame.
 */
#include "engine/audio/MemoryAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace tw {

MemoryAudioDevice::MemoryAudioDevice(int sampleRate, double keepSeconds)
    : sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate),
      keepSamples_(2 * static_cast<std::size_t>(std::max(0.0, keepSeconds) * sampleRate_)) {}

void MemoryAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    // At 1000 Hz, a step of 1/60 s owes 16.67 frames: 16 are rendered now, and the 0.67 left over
    // makes the next step render 17.
    owed_ += seconds * sampleRate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    Render(frames);
}

void MemoryAudioDevice::Render(int frames) {
    if (frames <= 0) return;
    const std::size_t old = kept_.size();
    kept_.resize(old + 2 * static_cast<std::size_t>(frames), 0.0f);
    if (pull_) pull_(kept_.data() + old, frames);
    rendered_ += frames;
    // Trim in large steps so the copy is paid rarely.
    if (kept_.size() > 2 * keepSamples_ + 2 * static_cast<std::size_t>(sampleRate_)) {
        // With 1000 Hz and 10 s to keep, the cut comes above 42000 floats and leaves the newest
        // 20000.
        kept_.erase(kept_.begin(), kept_.end() - static_cast<std::ptrdiff_t>(keepSamples_));
    }
}

std::span<const float> MemoryAudioDevice::Last(std::int64_t frames) const {
    // A negative count gives an empty span. The span points into kept_, so a later Render or Clear
    // can invalidate it.
    const std::size_t want = 2 * static_cast<std::size_t>(std::clamp<std::int64_t>(frames, 0, framesKept()));
    return std::span<const float>(kept_).subspan(kept_.size() - want);
}

float MemoryAudioDevice::Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float MemoryAudioDevice::Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace tw
