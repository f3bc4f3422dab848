#pragma once
// The sound package as the game sees it: music, sound and UI-sound records
// by id, the stop-all operations, the global volumes, and the clip library.
// Records fade and stop on real time, so audio keeps going at time scale 0.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Math.h"

namespace tw {

enum class AudioKind { Music, Sound, UISound };

// One clip being played by the package. A handle stays valid after the
// package has dropped the record; it then reads as not playing.
class AudioRecord {
public:
    virtual ~AudioRecord() = default;

    virtual int id() const = 0;
    virtual AudioKind kind() const = 0;
    virtual const AudioClipRef& clip() const = 0;
    virtual bool loop() const = 0;
    virtual bool persist() const = 0;
    // Set while the clip is audible or could be: cleared once a stopping
    // record has faded to 0, the clip has ended, or the record is paused.
    virtual bool playing() const = 0;
    virtual bool paused() const = 0;
    virtual bool stopping() const = 0;
    // The record's own volume, fades included.
    virtual float volume() const = 0;
    // What the mixer plays it at since the last frame: own volume x the
    // kind's global volume x the overall volume.
    virtual float outputVolume() const = 0;

    // Fades the own volume to `volume` (0..1) over `seconds`.
    virtual void SetVolume(float volume, float seconds = 0.0f) = 0;
    // Fades out over the record's own fade-out time, then stops.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

using AudioRecordRef = std::shared_ptr<AudioRecord>;

namespace Sound {

// Stops all music playing (each fading out over
// `currentMusicFadeOutSeconds`), then starts a music record that fades from
// 0 to `volume` over `fadeInSeconds`. Returns its id; ids are never reused.
// With no clip the record is made already finished (a warning is logged).
int PlayMusic(AudioClipRef clip, float volume, bool loop, bool persist, float fadeInSeconds, float fadeOutSeconds,
              float currentMusicFadeOutSeconds, std::optional<Vec3> sourcePosition = std::nullopt);
int PlaySound(AudioClipRef clip, float volume = 1.0f, bool loop = false,
              std::optional<Vec3> sourcePosition = std::nullopt);
// Plays once, not looping, not persistent.
int PlayUISound(AudioClipRef clip, float volume = 1.0f);

// Music first, then sounds, then UI sounds; nullptr when no record has `id`.
AudioRecordRef GetAudio(int id);

// Every music record fades out over its own fade-out time, then stops.
void StopAllMusic();
void StopAllMusic(float fadeOutSeconds);
void StopAllSounds();
// Every UI-sound record stops at once.
void StopAllUISounds();
void StopAll();

// Global multipliers per kind and the overall volume, each 0..1 (writes are
// clamped). Applied to every record on the next frame.
float globalMusicVolume();
float globalSoundsVolume();
float globalUISoundsVolume();
float globalVolume();
void SetGlobalMusicVolume(float volume);
void SetGlobalSoundsVolume(float volume);
void SetGlobalUISoundsVolume(float volume);
void SetGlobalVolume(float volume);

// The clip library: the built-in clips below, and any clip registered by
// name (a later one replaces an earlier one of the same name).
AudioClipRef GetClip(std::string_view name);  // nullptr when unknown
void RegisterClip(AudioClipRef clip);
std::vector<std::string> ClipNames();

inline constexpr std::string_view kUIButtonClickClip = "UIButtonClick";
inline constexpr std::string_view kBackgroundMusicClip = "BackgroundMusic";
inline constexpr int kBuiltInStoryMusics = 5;
// "StoryMusic0" .. "StoryMusic4".
inline std::string StoryMusicClipName(int story) { return "StoryMusic" + std::to_string(story); }

}  // namespace Sound

}  // namespace tw
