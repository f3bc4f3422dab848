#pragma once
// The device used when no other is installed: it advances the mix by one
// frame's worth of audio without rendering it, so records still advance,
// end and stop on time.
#include <vector>

#include "platform/Audio.h"

namespace tw::sound {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = kAudioSampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const override { return sampleRate_; }
    void Start(AudioPull pull) override { pull_ = std::move(pull); }
    void Stop() override { pull_ = nullptr; }
    void Advance(double seconds) override;

private:
    int sampleRate_;
    AudioPull pull_;
    double owed_ = 0;  // frames carried between engine frames
};

}  // namespace tw::sound
