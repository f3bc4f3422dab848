// The platform's sound functions, on the running engine's package.
#include "kits/sound/SoundPackage.h"
#include "platform/Sound.h"

namespace tw::Sound {

using sound::SoundPackage;

int PlayMusic(AudioClipRef clip, float volume, bool loop, bool persist, float fadeInSeconds, float fadeOutSeconds,
              float currentMusicFadeOutSeconds, std::optional<Vec3> sourcePosition) {
    return SoundPackage::Current().PlayMusic(std::move(clip), volume, loop, persist, fadeInSeconds, fadeOutSeconds,
                                             currentMusicFadeOutSeconds, sourcePosition);
}
int PlaySound(AudioClipRef clip, float volume, bool loop, std::optional<Vec3> sourcePosition) {
    return SoundPackage::Current().PlaySound(std::move(clip), volume, loop, sourcePosition);
}
// UI sounds take no loop, fade or position, so the record's defaults apply: one pass, no fades,
// not persistent.
int PlayUISound(AudioClipRef clip, float volume) { return SoundPackage::Current().PlayUISound(std::move(clip), volume); }

// Null once the record has finished and the next frame's update has dropped it.
AudioRecordRef GetAudio(int id) { return SoundPackage::Current().GetAudio(id); }

// Each music record fades over the fade-out time it was played with; the overload below gives them
// all the same one.
void StopAllMusic() { SoundPackage::Current().StopAllMusic(); }
void StopAllMusic(float fadeOutSeconds) { SoundPackage::Current().StopAllMusic(fadeOutSeconds); }
void StopAllSounds() { SoundPackage::Current().StopAllSounds(); }
void StopAllUISounds() { SoundPackage::Current().StopAllUISounds(); }
// Fetches the package once for the three calls. Music and sounds stop over their own fade-out
// times, UI sounds at once.
void StopAll() {
    auto& p = SoundPackage::Current();
    p.StopAllMusic();
    p.StopAllSounds();
    p.StopAllUISounds();
}

// These return the setting of one kind alone, without the global volume. A record at 0.8 with
// music at 0.5 and global at 0.5 is output at 0.2.
float globalMusicVolume() { return SoundPackage::Current().volume(AudioKind::Music); }
float globalSoundsVolume() { return SoundPackage::Current().volume(AudioKind::Sound); }
float globalUISoundsVolume() { return SoundPackage::Current().volume(AudioKind::UISound); }
float globalVolume() { return SoundPackage::Current().globalVolume(); }
// The setters clamp to 0..1 and are picked up at the next frame's update, which also reaches
// records already playing.
void SetGlobalMusicVolume(float volume) { SoundPackage::Current().SetVolume(AudioKind::Music, volume); }
void SetGlobalSoundsVolume(float volume) { SoundPackage::Current().SetVolume(AudioKind::Sound, volume); }
void SetGlobalUISoundsVolume(float volume) { SoundPackage::Current().SetVolume(AudioKind::UISound, volume); }
void SetGlobalVolume(float volume) { SoundPackage::Current().SetGlobalVolume(volume); }

AudioClipRef GetClip(std::string_view name) { return SoundPackage::Current().clips().Get(name); }
void RegisterClip(AudioClipRef clip) { SoundPackage::Current().clips().Register(std::move(clip)); }
std::vector<std::string> ClipNames() { return SoundPackage::Current().clips().Names(); }

}  // namespace tw::Sound
