#pragma once
// The sound package's mixer played through SDL's audio device: 48 kHz
// float stereo, pulled from SDL's audio thread in blocks of at most 20 ms.
// A device that cannot be opened, or goes away while playing (unplugged,
// sound server gone), logs one warning and the device carries on as the
// null device does: the mix advances each frame and nothing is heard.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Audio.h"

namespace tw::backend {

class SdlAudioDevice final : public AudioDevice {
public:
    // Never null: on failure a silent device.
    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int sampleRate() const override { return rate_; }
    void Start(AudioPull pull) override;
    void Stop() override;
    // Once a frame: notices a lost device; silent, advances the mix.
    void Advance(double seconds) override;

    bool silent() const { return silent_; }
    int bufferFrames() const { return frames_; }
    // Tests: as if the device had just gone away.
    void SimulateLoss() { simulatedLoss_ = true; }

private:
    SdlAudioDevice() = default;
    std::string OpenDefault();  // the reason it failed; empty when open
    static void Callback(void* self, unsigned char* stream, int bytes);
    void GoSilent(const std::string& why);

    unsigned id_ = 0;
    int rate_ = kAudioSampleRate;
    int frames_ = 0;
    bool silent_ = false;
    bool simulatedLoss_ = false;
    double owed_ = 0;
    std::mutex mutex_;  // guards pull_ against the audio thread
    AudioPull pull_;
};

}  // namespace tw::backend
