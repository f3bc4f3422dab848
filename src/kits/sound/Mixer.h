#pragma once
// Voices over clips, mixed into interleaved float stereo. The audio device
// may pull from its own thread, so every call takes the mixer's lock.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Audio.h"

namespace tw::sound {

class Mixer {
public:
    using VoiceId = std::uint32_t;  // 0 is no voice

    // A voice playing `clip` from its start at `gain`. A clip that is not
    // ready yet plays as silence, and from its start once it is.
    VoiceId Start(AudioClipRef clip, bool loop, float gain);
    // The gain moves to `gain` linearly over the next rendered block, so
    // per-frame volume steps do not click.
    void SetGain(VoiceId id, float gain);
    void SetPaused(VoiceId id, bool paused);
    // Frees the voice; unknown ids are ignored.
    void Stop(VoiceId id);
    // Started and not yet at the end of a clip that does not loop.
    bool Playing(VoiceId id) const;
    std::size_t voiceCount() const;

    // Overwrites `out` with `frames` stereo frames of every unpaused voice,
    // clamped to [-1, 1]. Clips at another rate are resampled linearly.
    // With no buffer (`out` null) the voices only advance, as a device that
    // plays nothing needs.
    void Render(float* out, int frames, int sampleRate);

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        double position = 0;  // in clip frames
        float gain = 0;
        float targetGain = 0;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Skip(int frames, int sampleRate);
    static void Advance(Voice& v, int frames, int sampleRate);
    static void MixSameRate(Voice& v, float* out, int frames);
    static void MixResampled(Voice& v, float* out, int frames, double step);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace tw::sound
