#pragma once
// A sound emitter on an object: plays its clip through the sound package
// as a game sound. Disabled sources stay silent.
#include "platform/Object.h"
#include "platform/Sound.h"

namespace tw {

class AudioSource final : public Behaviour<AudioSource> {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void Start() override {
        if (playOnAwake) Play();
    }
    // Returns the record id, or 0 when disabled or without a clip.
    int Play() {
        if (!isActiveAndEnabled() || !clip) return 0;
        lastId_ = Sound::PlaySound(clip, volume, loop, transform().position());
        return lastId_;
    }
    void Stop() {
        if (auto r = Sound::GetAudio(lastId_)) r->Stop();
    }
    void OnDisable() override { Stop(); }
    bool isPlaying() const {
        auto r = Sound::GetAudio(lastId_);
        return r && r->playing();
    }

private:
    int lastId_ = 0;
};

}  // namespace tw
