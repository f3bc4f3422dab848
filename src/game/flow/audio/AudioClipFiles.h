#pragma once
// The game's one audio facade: owns the click, the background music and
// the story musics, plays them through the sound package, and carries the
// stored volume settings into the package's global volumes.
#include <vector>

#include "platform/Singleton.h"
#include "platform/Sound.h"

class AudioClipFiles final : public tw::Behaviour<AudioClipFiles> {
public:
    static AudioClipFiles* instance() { return tw::PersistentSingleton<AudioClipFiles>::instance(); }
    static void Bind(tw::Operations<AudioClipFiles>& ops);

    void Awake() override;  // the first copy registers and survives; later ones remove themselves
    void Start() override;  // volumes, then one silent record per clip

    void PlayUIButtonSound();
    void PlayBackgroundMusic();
    void PlayStoryMusic(int storyIndex);
    // Silences the music through the package's music volume; nothing stops.
    void PauseAllMusic();
    void ResumeAllMusic();
    void SettingGlobalSoundAndMusicVolume();

    tw::AudioClipRef uiButtonClickAudioClip;
    tw::AudioClipRef backgroundMusicAudioClip;
    std::vector<tw::AudioClipRef> storyMusicAudioClip;  // in story-catalogue order

    int uiButtonSoundFileId = 0;
    tw::AudioRecordRef uiButtonSoundFileAudio;
    int bankgroundMusicFileId = 0;
    tw::AudioRecordRef bankgroundMusicFileAudio;
    std::vector<int> storyMusicFileId;
    std::vector<tw::AudioRecordRef> storyMusicFileAudio;

private:
    static constexpr float kFadeSeconds = 1.0f;
    int PlayMusicClip(const tw::AudioClipRef& clip, float volume, bool persist);
};
