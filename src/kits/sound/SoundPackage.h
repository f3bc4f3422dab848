#pragma once
// The sound package of one engine: music, sound and UI-sound records, the
// global volumes, the mixer and the device it plays on. It steps once per
// frame in the engine's Sound phase on real frame time, so fades and clips
// run on while the time scale is 0.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "kits/sound/ClipLibrary.h"
#include "kits/sound/Mixer.h"
#include "kits/sound/Record.h"
#include "platform/Engine.h"
#include "platform/Sound.h"

namespace tw::sound {

class SoundPackage {
public:
    // Copies of one game sound that may play at once; a further one is
    // left out (PlaySound returns 0).
    static constexpr int kMaxSameSound = 6;

    // The package of `engine`, made (and hooked into its frame) on first use.
    static SoundPackage& Of(Engine& engine);
    static SoundPackage& Current() { return Of(Engine::Get()); }

    explicit SoundPackage(Engine& engine);
    ~SoundPackage();
    SoundPackage(const SoundPackage&) = delete;
    SoundPackage& operator=(const SoundPackage&) = delete;

    // Plays on `device` from now on; nullptr goes back to the silent one.
    void UseDevice(std::shared_ptr<AudioDevice> device);
    AudioDevice& device() const { return *device_; }

    int PlayMusic(AudioClipRef clip, float volume, bool loop, bool persist, float fadeInSeconds, float fadeOutSeconds,
                  float currentMusicFadeOutSeconds, std::optional<Vec3> sourcePosition);
    int PlaySound(AudioClipRef clip, float volume, bool loop, std::optional<Vec3> sourcePosition);
    int PlayUISound(AudioClipRef clip, float volume);
    AudioRecordRef GetAudio(int id) const;

    // Without a fade, each record fades over its own fade-out time.
    void StopAllMusic(std::optional<float> fadeOutSeconds = std::nullopt);
    void StopAllSounds();
    void StopAllUISounds();

    float volume(AudioKind kind) const { return volumes_.at(Index(kind)); }
    void SetVolume(AudioKind kind, float volume) { volumes_.at(Index(kind)) = ClampVolume(volume); }
    float globalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float volume) { globalVolume_ = ClampVolume(volume); }

    // Records of a kind that have not finished, oldest first.
    const std::vector<std::shared_ptr<Record>>& records(AudioKind kind) const { return records_.at(Index(kind)); }
    ClipLibrary& clips() { return clips_; }
    const Mixer& mixer() const { return mixer_; }

    // One frame: after a scene load, drop the scene's records; step every
    // record; render `seconds` of audio on the device.
    void Update(float seconds);

private:
    static std::size_t Index(AudioKind kind) { return static_cast<std::size_t>(kind); }
    int Add(Record::Settings settings);
    bool SceneWasLoaded();
    void DropSceneRecords();

    Engine& engine_;
    Mixer mixer_;
    std::shared_ptr<AudioDevice> device_;
    bool heard_ = false;  // false on the silent device: no music is made for it
    ClipLibrary clips_;
    std::array<std::vector<std::shared_ptr<Record>>, 3> records_;  // by AudioKind
    std::array<float, 3> volumes_{1.0f, 1.0f, 1.0f};
    float globalVolume_ = 1.0f;
    int nextId_ = 1;
    int seenLoads_ = -1;  // the engine's scene-load count at the last frame
};

}  // namespace tw::sound
