#include "kits/sound/Record.h"

namespace tw::sound {

Record::Record(Settings s) : s_(std::move(s)) {
    s_.volume = ClampVolume(s_.volume);
    FadeTo(s_.volume, s_.fadeInSeconds);
}

void Record::FadeTo(float target, float seconds) {
    target_ = ClampVolume(target);
    if (!(seconds > 0.0f)) {
        volume_ = target_;
        rate_ = 0.0f;
    } else {
        rate_ = std::abs(target_ - volume_) / seconds;
    }
}

void Record::SetVolume(float volume, float seconds) {
    if (stopping_) return;
    FadeTo(volume, seconds);
}

void Record::StopOver(float seconds) {
    if (finished()) return;
    const float over = paused_ ? 0.0f : seconds;
    if (stopping_) {
        // A later stop may shorten the fade, never lengthen it, so repeated
        // stops still end.
        const float left = rate_ > 0.0f ? volume_ / rate_ : 0.0f;
        if (over < left) FadeTo(0.0f, over);
        return;
    }
    stopping_ = true;
    FadeTo(0.0f, over);
}

void Record::Pause() {
    if (!done_) paused_ = true;
}

void Record::Resume() {
    if (!done_) paused_ = false;
}

void Record::Step(Mixer& mixer, float seconds, float multiplier, bool heard) {
    updated_ = true;
    if (finished()) return;
    if (!paused_ && volume_ != target_) {
        const float move = rate_ * seconds;
        volume_ = volume_ < target_ ? std::min(target_, volume_ + move) : std::max(target_, volume_ - move);
    }
    output_ = volume_ * multiplier;
    // A clip made on demand is made once it is to be heard: the silent
    // records kept for every music cost nothing until one is played. Where
    // nothing is heard a loop is never made (a loop never ends, so only its
    // sound would tell), while a one-shot is, to end on time.
    if (output_ > 0.0f && s_.clip && (heard || !s_.loop)) s_.clip->Demand();
    if (stopping_ && volume_ <= 0.0f) {
        Release(mixer);
        return;
    }
    if (voice_ == 0) {
        voice_ = mixer.Start(s_.clip, s_.loop, output_);
    } else {
        mixer.SetGain(voice_, output_);
    }
    mixer.SetPaused(voice_, paused_);
    const bool sounding = mixer.Playing(voice_);
    playing_ = !paused_ && sounding;
    if (!sounding) Release(mixer);
}

void Record::Release(Mixer& mixer) {
    if (voice_ != 0) mixer.Stop(voice_);
    voice_ = 0;
    done_ = true;
    playing_ = false;
    paused_ = false;
    output_ = 0.0f;
}

}  // namespace tw::sound
