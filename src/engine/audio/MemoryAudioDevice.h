#pragma once
// The headless audio device: each engine frame it renders that frame's
// real time of audio into memory, keeping the most recent stretch so tests
// and scripts can measure what was heard.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace tw {

class MemoryAudioDevice final : public AudioDevice {
public:
    // Keeps at most `keepSeconds` of the latest audio.
    explicit MemoryAudioDevice(int sampleRate = kAudioSampleRate, double keepSeconds = 10.0);

    int sampleRate() const override { return sampleRate_; }
    void Start(AudioPull pull) override { pull_ = std::move(pull); }
    void Stop() override { pull_ = nullptr; }
    // Renders `seconds` of audio, carrying fractions of a frame over.
    void Advance(double seconds) override;
    // Renders exactly `frames` frames (silence when nothing is pulling).
    void Render(int frames);

    // Interleaved stereo of the last `frames` frames kept (fewer if fewer).
    std::span<const float> Last(std::int64_t frames) const;
    std::int64_t framesKept() const { return static_cast<std::int64_t>(kept_.size() / 2); }
    std::int64_t framesRendered() const { return rendered_; }
    void Clear() { kept_.clear(); }

    // Largest magnitude, and root mean square, of some samples.
    static float Peak(std::span<const float> samples);
    static float Rms(std::span<const float> samples);

private:
    int sampleRate_;
    std::size_t keepSamples_;
    AudioPull pull_;
    double owed_ = 0;
    std::int64_t rendered_ = 0;
    std::vector<float> kept_;
};

}  // namespace tw
