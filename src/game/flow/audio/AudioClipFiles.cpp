/*
 * Starts clips through tw::Sound and keeps the ids it returns. Awake registers the singleton;
 * Start then applies the stored volumes, sizes the story lists and makes the silent records. Later
 * plays start a new sound and overwrite the stored id, while the record refs stay those taken in
 * Start. Pausing and resuming work on the global music volume alone and leave ids and records as
 * they are.
 */
#include "game/flow/audio/AudioClipFiles.h"

#include <string>

#include "game/state/StaticKey.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

void AudioClipFiles::Bind(tw::Operations<AudioClipFiles>& ops) {
    ops.Add("PlayUIButtonSound", &AudioClipFiles::PlayUIButtonSound)
        .Add("PlayBackgroundMusic", &AudioClipFiles::PlayBackgroundMusic)
        .Add("PlayStoryMusic", &AudioClipFiles::PlayStoryMusic)
        .Add("PauseAllMusic", &AudioClipFiles::PauseAllMusic)
        .Add("ResumeAllMusic", &AudioClipFiles::ResumeAllMusic)
        .Add("SettingGlobalSoundAndMusicVolume", &AudioClipFiles::SettingGlobalSoundAndMusicVolume);
}

void AudioClipFiles::Awake() { tw::PersistentSingleton<AudioClipFiles>::Register(*this); }

// Background and story music both start here, so they share the same one-second fades; the
// background music passes persist as true, story music as false.
int AudioClipFiles::PlayMusicClip(const tw::AudioClipRef& clip, float volume, bool persist) {
    return tw::Sound::PlayMusic(clip, volume, true, persist, kFadeSeconds, kFadeSeconds, kFadeSeconds);
}

// Every clip gets a silent record, so the ids and records exist before
// anyone plays; each music start stops the one before, so only the last
// story music is left running, silently.
void AudioClipFiles::Start() {
    SettingGlobalSoundAndMusicVolume();
    // Both lists get their full size before the loop below, because at() throws on an index past
    // the end.
    storyMusicFileId.assign(storyMusicAudioClip.size(), 0);
    storyMusicFileAudio.assign(storyMusicAudioClip.size(), nullptr);

    uiButtonSoundFileId = tw::Sound::PlayUISound(uiButtonClickAudioClip, 0.0f);
    uiButtonSoundFileAudio = tw::Sound::GetAudio(uiButtonSoundFileId);

    bankgroundMusicFileId = PlayMusicClip(backgroundMusicAudioClip, 0.0f, true);
    bankgroundMusicFileAudio = tw::Sound::GetAudio(bankgroundMusicFileId);

    for (std::size_t i = 0; i < storyMusicAudioClip.size(); ++i) {
        storyMusicFileId.at(i) = PlayMusicClip(storyMusicAudioClip.at(i), 0.0f, false);
        storyMusicFileAudio.at(i) = tw::Sound::GetAudio(storyMusicFileId.at(i));
    }
}

// All UI sounds stop first, so a quick second press cuts the first click.
void AudioClipFiles::PlayUIButtonSound() {
    tw::Sound::StopAllUISounds();
    uiButtonSoundFileId = tw::Sound::PlayUISound(uiButtonClickAudioClip, 1.0f);
}

void AudioClipFiles::PlayBackgroundMusic() {
    tw::Sound::StopAllMusic();
    bankgroundMusicFileId = PlayMusicClip(backgroundMusicAudioClip, 1.0f, true);
}

void AudioClipFiles::PlayStoryMusic(int storyIndex) {
    tw::Sound::StopAllMusic();
    // Checked after the stop, so a bad index leaves silence. With 3 clips, 0 to 2 play, while -1
    // and 3 just log the warning.
    if (storyIndex < 0 || static_cast<std::size_t>(storyIndex) >= storyMusicAudioClip.size()) {
        tw::Log::Warning("AudioClipFiles: no story music for story index " + std::to_string(storyIndex) +
                         "; music stopped");
        return;
    }
    const auto index = static_cast<std::size_t>(storyIndex);
    // Called before this facade has started, the id list is not there yet.
    if (storyMusicFileId.size() < storyMusicAudioClip.size()) storyMusicFileId.resize(storyMusicAudioClip.size(), 0);
    storyMusicFileId.at(index) = PlayMusicClip(storyMusicAudioClip.at(index), 1.0f, false);
}

void AudioClipFiles::PauseAllMusic() { tw::Sound::SetGlobalMusicVolume(0.0f); }

// Reads the stored volume again, so a setting changed during the pause takes effect; PauseAllMusic
// leaves that key untouched.
void AudioClipFiles::ResumeAllMusic() {
    tw::Sound::SetGlobalMusicVolume(tw::PlayerPrefs::GetFloat(StaticKey::GlobalMusicVolume, 1.0f));
}

// Also undoes PauseAllMusic, since the music volume is set from the stored value again. A key with
// nothing stored counts as 1.
void AudioClipFiles::SettingGlobalSoundAndMusicVolume() {
    const float sounds = tw::PlayerPrefs::GetFloat(StaticKey::GlobalSoundsVolume, 1.0f);
    const float uiSounds = tw::PlayerPrefs::GetFloat(StaticKey::GlobalUISoundsVolume, 1.0f);
    const float music = tw::PlayerPrefs::GetFloat(StaticKey::GlobalMusicVolume, 1.0f);
    tw::Sound::SetGlobalSoundsVolume(sounds);
    tw::Sound::SetGlobalUISoundsVolume(uiSounds);
    tw::Sound::SetGlobalMusicVolume(music);
}
