/*
 * Keeps a list of voices and sums them into one stereo block on each Render. The control calls
 * change the list or a voice's fields under the lock, and Render then mixes a voice at its own
 * rate, resamples it, or only moves it on when it is silent. Position, gain and the ended flag
 * carry over from block to block in the voice. A voice that has ended stays in the list, and in
 * voiceCount, until Stop removes it.
 */
#include "kits/sound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tw::sound {

Mixer::VoiceId Mixer::Start(AudioClipRef clip, bool loop, float gain) {
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    // Ids wrap after 4294967295; 0 is stepped over because callers use it for no voice.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.loop = loop;
    v.gain = v.targetGain = gain;
    // A clip still being made holds its voice, silent, at the start.
    v.ended = !v.clip || (v.clip->ready() && v.clip->frames() == 0);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must hold the lock and be done with the pointer before letting it go, since a later
// Start or Stop can move or erase voices.
Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->targetGain = gain;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::Playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    // An unknown or stopped id reads like an ended voice, while a paused voice still counts as
    // playing.
    const Voice* v = Find(id);
    return v && !v->ended;
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Render(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    // Skip takes the lock itself and std::mutex is not recursive, so this branch has to come
    // before the lock below.
    if (!out) {
        Skip(frames, sampleRate);
        return;
    }
    // The mix functions add into the buffer, so it must start at zero.
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    bool mixed = false;
    for (Voice& v : voices_) {
        if (v.paused || v.ended) continue;
        if (!v.clip->ready()) {
            v.gain = v.targetGain;  // silent until its clip is ready, then from its start
            continue;
        }
        // Both gains must be 0: a fade from or to silence still has a ramp to mix.
        if (v.gain == 0.0f && v.targetGain == 0.0f) {
            Advance(v, frames, sampleRate);  // silent: nothing to add
            continue;
        }
        mixed = true;
        if (v.clip->sampleRate() == sampleRate) {
            MixSameRate(v, out, frames);
        } else {
            MixResampled(v, out, frames, static_cast<double>(v.clip->sampleRate()) / sampleRate);
        }
        // Lands exactly on the target, whatever the rounding of the ramp or an early end of the
        // clip left.
        v.gain = v.targetGain;
    }
    if (!mixed) return;
    // Clamps the finished sum, not each voice: 0.8 and 0.5 make 1.3, cut to 1, but a third voice
    // at -0.5 brings it back to 0.8 uncut.
    for (std::size_t i = 0, n = 2 * static_cast<std::size_t>(frames); i < n; ++i) {
        const float x = out[i];
        out[i] = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
    }
}

void Mixer::Advance(Voice& v, int frames, int sampleRate) {
    if (!v.clip->ready()) {
        v.gain = v.targetGain;
        return;
    }
    const auto length = static_cast<double>(v.clip->frames());
    // Device frames become clip frames: 480 frames at 48000 move a 44100 clip on by 441.
    double pos = v.position + frames * (static_cast<double>(v.clip->sampleRate()) / sampleRate);
    if (pos >= length) {
        if (v.loop && length > 0) {
            pos = std::fmod(pos, length);
        } else {
            pos = length;
            v.ended = true;
        }
    }
    // At equal rates the position stays whole, dropping any fraction left from a device with
    // another rate.
    v.position = v.clip->sampleRate() == sampleRate ? std::floor(pos) : pos;
    v.gain = v.targetGain;
}

void Mixer::Skip(int frames, int sampleRate) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.paused && !v.ended) Advance(v, frames, sampleRate);
    }
}

void Mixer::MixSameRate(Voice& v, float* out, int frames) {
    const float* src = v.clip->samples().data();
    const std::int64_t length = v.clip->frames();
    const bool stereo = v.clip->channels() == 2;
    // From 0.2 to 0.6 over 4 frames the step is 0.1: the frames get 0.2, 0.3, 0.4 and 0.5, and the
    // next block starts at 0.6.
    const float step = (v.targetGain - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    auto pos = static_cast<std::int64_t>(v.position);
    int done = 0;
    while (done < frames) {
        if (pos >= length) {
            if (!v.loop) break;
            pos = 0;
        }
        // Runs to the end of the block or of the clip, whichever is nearer. A loop of 1000 frames
        // at position 900 fills a block of 256 with 100 frames, then 156 from the start.
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames - done, length - pos));
        float* o = out + 2 * static_cast<std::size_t>(done);
        if (step == 0.0f) {
            // A steady voice (most of them): a plain multiply-add the
            // compiler can vectorise.
            const float g = gain;
            if (stereo) {
                const float* s = src + 2 * pos;
                for (int i = 0; i < 2 * chunk; ++i) o[i] += s[i] * g;
            } else {
                const float* s = src + pos;
                for (int i = 0; i < chunk; ++i) {
                    o[2 * i] += s[i] * g;
                    o[2 * i + 1] += s[i] * g;
                }
            }
        } else if (stereo) {
            const float* s = src + 2 * pos;
            for (int i = 0; i < chunk; ++i) {
                o[2 * i] += s[2 * i] * gain;
                o[2 * i + 1] += s[2 * i + 1] * gain;
                gain += step;
            }
        } else {
            const float* s = src + pos;
            for (int i = 0; i < chunk; ++i) {
                const float x = s[i] * gain;
                o[2 * i] += x;
                o[2 * i + 1] += x;
                gain += step;
            }
        }
        done += chunk;
        pos += chunk;
    }
    if (pos >= length && !v.loop) v.ended = true;
    v.position = static_cast<double>(pos);
}

void Mixer::MixResampled(Voice& v, float* out, int frames, double step) {
    const float* src = v.clip->samples().data();
    const std::int64_t length = v.clip->frames();
    const int channels = v.clip->channels();
    const float gainStep = (v.targetGain - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    double pos = v.position;
    for (int i = 0; i < frames; ++i) {
        if (pos >= static_cast<double>(length)) {
            if (!v.loop) break;
            // Keeps the fraction past the end, so the loop stays in phase: 100.5 in a clip of 100
            // frames becomes 0.5.
            pos = std::fmod(pos, static_cast<double>(length));
        }
        const auto p0 = static_cast<std::int64_t>(pos);
        std::int64_t p1 = p0 + 1;
        // The last frame blends into the first when looping, which closes the seam; otherwise it
        // blends with itself, so nothing past the samples is read.
        if (p1 >= length) p1 = v.loop ? 0 : p0;
        const auto frac = static_cast<float>(pos - static_cast<double>(p0));
        for (int c = 0; c < 2; ++c) {
            const int ch = channels == 2 ? c : 0;
            const float a = src[p0 * channels + ch];
            const float b = src[p1 * channels + ch];
            out[2 * i + c] += (a + (b - a) * frac) * gain;
        }
        gain += gainStep;
        pos += step;
    }
    if (pos >= static_cast<double>(length) && !v.loop) v.ended = true;
    v.position = pos;
}

}  // namespace tw::sound
