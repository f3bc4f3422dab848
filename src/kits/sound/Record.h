#pragma once
// The package's record: what was asked (clip, kind, loop, persistence,
// fade times) and where it stands (own volume and fade, stop, pause). The
// package applies it to the mixer once per frame.
#include <algorithm>
#include <cmath>
#include <optional>

#include "kits/sound/Mixer.h"
#include "platform/Sound.h"

namespace tw::sound {

class Record final : public AudioRecord {
public:
    struct Settings {
        int id = 0;
        AudioKind kind = AudioKind::Sound;
        AudioClipRef clip;
        float volume = 1.0f;
        bool loop = false;
        bool persist = false;
        float fadeInSeconds = 0.0f;
        float fadeOutSeconds = 0.0f;
        std::optional<Vec3> sourcePosition;
    };
    explicit Record(Settings s);

    int id() const override { return s_.id; }
    AudioKind kind() const override { return s_.kind; }
    const AudioClipRef& clip() const override { return s_.clip; }
    bool loop() const override { return s_.loop; }
    bool persist() const override { return s_.persist; }
    bool playing() const override { return playing_; }
    bool paused() const override { return paused_; }
    bool stopping() const override { return stopping_; }
    float volume() const override { return volume_; }
    float outputVolume() const override { return output_; }
    const std::optional<Vec3>& sourcePosition() const { return s_.sourcePosition; }

    void SetVolume(float volume, float seconds = 0.0f) override;
    void Stop() override { StopOver(s_.fadeOutSeconds); }
    void Pause() override;
    void Resume() override;
    // Fades out over `seconds` (at once when 0 or paused), then stops. A
    // record already stopping ends no later than `seconds` from now.
    void StopOver(float seconds);

    // --- the package's frame step ---------------------------------------
    // Advances the fade, applies the record to its voice at `multiplier`
    // (kind x overall), and settles the playing flag. `heard` is false on
    // a device that renders nothing.
    void Step(Mixer& mixer, float seconds, float multiplier, bool heard = true);
    // Frees the voice and clears the flags: the record is done.
    void Release(Mixer& mixer);
    bool finished() const { return done_; }
    bool updated() const { return updated_; }

private:
    void FadeTo(float target, float seconds);

    Settings s_;
    Mixer::VoiceId voice_ = 0;
    float volume_ = 0.0f;
    float target_ = 0.0f;
    float rate_ = 0.0f;  // volume per second while fading
    float output_ = 0.0f;
    bool playing_ = true;
    bool paused_ = false;
    bool stopping_ = false;
    bool updated_ = false;
    bool done_ = false;
};

// 0..1; anything else (NaN included) is brought into range.
inline float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace tw::sound
