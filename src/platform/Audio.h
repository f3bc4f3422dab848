#pragma once
// Audio clips and the audio device: clips are float PCM (mono or stereo),
// and a device pulls interleaved float stereo frames at its sample rate.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tw {

inline constexpr int kAudioSampleRate = 48000;

// Immutable once made, so one clip can play on many records and be read
// from the audio thread without a lock. A clip may also be made pending and
// filled once later from another thread (music is synthesised off the main
// thread): until then it is not ready, the mixer plays it as silence, and
// reading its frames or samples waits until it is filled. A pending clip
// can be made on demand: its maker runs the first time a record is heard
// playing it or someone waits for it, so a clip nobody hears costs no
// memory.
class AudioClip {
public:
    struct Pending {};

    // `samples` interleaved when stereo. Throws std::invalid_argument for a
    // channel count other than 1 or 2, a rate that is not positive, or a
    // sample count that is not whole frames.
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kAudioSampleRate)
        : AudioClip(std::move(name), channels, Pending{}, sampleRate) {
        Fill(std::move(samples));
    }
    // A clip whose samples come later, through Fill; `onDemand`, when
    // given, is called once, on the first Demand, to start making them.
    AudioClip(std::string name, int channels, Pending, int sampleRate = kAudioSampleRate,
              std::function<void()> onDemand = {})
        : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), onDemand_(std::move(onDemand)) {
        if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("audio clip \"" + name_ + "\": 1 or 2 channels");
        if (sampleRate_ <= 0) throw std::invalid_argument("audio clip \"" + name_ + "\": sample rate must be positive");
    }
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Sets the samples of a pending clip, once; any thread. Throws
    // std::invalid_argument when already filled or not whole frames.
    void Fill(std::vector<float> samples) {
        if (ready()) throw std::invalid_argument("audio clip \"" + name_ + "\": already filled");
        if (samples.size() % static_cast<std::size_t>(channels_) != 0) {
            throw std::invalid_argument("audio clip \"" + name_ + "\": samples are not whole frames");
        }
        samples_ = std::move(samples);
        ready_.store(true, std::memory_order_release);
        ready_.notify_all();
    }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts making a clip made on demand; once, any thread.
    void Demand() const {
        if (onDemand_ && !demanded_.exchange(true, std::memory_order_acq_rel)) onDemand_();
    }
    // Blocks until the samples are there (at once for a ready clip).
    void WaitReady() const {
        Demand();
        ready_.wait(false, std::memory_order_acquire);
    }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // These wait for a pending clip.
    std::int64_t frames() const { return static_cast<std::int64_t>(samples().size()) / channels_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    std::span<const float> samples() const {
        WaitReady();
        return samples_;
    }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
    std::atomic<bool> ready_{false};
    std::function<void()> onDemand_;
    mutable std::atomic<bool> demanded_{false};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Fills `frames` interleaved stereo frames (overwriting, not adding). A
// null `out` asks only to advance by that many frames.
using AudioPull = std::function<void(float* out, int frames)>;

// Where mixed audio goes. A real device calls the pull from its own thread
// at its own pace; the memory device renders on Advance, once per frame.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    // Begins pulling from `pull`, replacing any earlier one.
    virtual void Start(AudioPull pull) = 0;
    // After it returns the pull is never called again.
    virtual void Stop() = 0;
    // The real time one engine frame took. Devices with their own clock
    // ignore it.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace tw
