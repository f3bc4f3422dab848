/*
 * Renders tones and noise bursts by summing samples into one float buffer, its length fixed when a
 * Score is built. Times in seconds become frame counts first, then both generators send their
 * samples through Put, which alone decides what happens past the end. Levels may exceed 1 while
 * mixing, since Take rescales the sum. Take comes last: it moves the buffer out, and later
 * additions find it empty and do nothing.
 */
#include "kits/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw::sound::synth {

namespace {

constexpr int kTableSize = 4096;
constexpr double kTwoPi = 6.283185307179586;

// Built once, on first use. The extra last entry gives interpolation a right-hand neighbour for
// index 4095.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t.at(i) = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

// Phase in [0, 1) to sine, by table and linear interpolation.
float TableSine(const std::array<float, kTableSize + 1>& t, double phase) {
    const double x = phase * kTableSize;
    const auto i = static_cast<int>(x);
    if (i >= kTableSize) return t.back();  // a phase rounded up to 1
    const auto frac = static_cast<float>(x - i);
    return t[static_cast<std::size_t>(i)] + (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * frac;
}

// Negative times count as 0, so no index passed to Put is below zero.
std::int64_t Frames(double seconds, int rate) { return std::llround(std::max(0.0, seconds) * rate); }

}  // namespace

// Subtracting the floor also brings negative input into range: -0.25 becomes 0.75, giving -1.
float Sine(double cycles) { return TableSine(SineTable(), cycles - std::floor(cycles)); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Score::Score(double seconds, int sampleRate, bool loop)
    : rate_(sampleRate), loop_(loop), samples_(static_cast<std::size_t>(Frames(seconds, sampleRate)), 0.0f) {}

void Score::Put(std::int64_t index, float value) {
    const auto n = static_cast<std::int64_t>(samples_.size());
    if (n == 0) return;
    // With 100 samples, index 130 lands on 30 in a loop and is dropped otherwise.
    if (index >= n) {
        if (!loop_) return;
        index %= n;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

void Score::Add(const Tone& tone) {
    const auto& table = SineTable();
    const std::int64_t held = Frames(tone.hold, rate_);
    // At least one frame, here and for the attack, because both are divisors below.
    const std::int64_t released = std::max<std::int64_t>(1, Frames(tone.release, rate_));
    const std::int64_t attack = std::max<std::int64_t>(1, Frames(tone.attack, rate_));
    const auto length = static_cast<std::size_t>(held + released);

    // The envelope first, then each partial over it: short plain loops.
    std::vector<float> env(length);
    // After `decay` seconds `above` has fallen to 1/e, so a sustain of 0.5 gives a level near
    // 0.68. With no decay it stays 1 and the sustain has no effect.
    const double decayStep = tone.decay > 0 ? std::exp(-1.0 / (tone.decay * rate_)) : 1.0;
    double above = 1.0;  // the part of the level above the sustain, decaying
    for (std::size_t i = 0; i < length; ++i) {
        const auto at = static_cast<std::int64_t>(i);
        double e;
        if (at < attack) {
            e = static_cast<double>(at) / static_cast<double>(attack);
        } else {
            e = tone.sustain + (1.0 - tone.sustain) * above;
            above *= decayStep;
        }
        // Multiplies whatever level was reached, so a release that begins during the attack
        // doesn't jump. Over 4 frames the factors are 1, 0.75, 0.5, 0.25.
        if (at >= held) e *= 1.0 - static_cast<double>(at - held) / static_cast<double>(released);
        env[i] = static_cast<float>(e) * tone.amplitude;
    }
    std::vector<float> wave(length, 0.0f);
    for (const Partial& partial : tone.partials) {
        // Partials above the Nyquist limit would fold back as noise.
        const double step = tone.hz * partial.multiple / rate_;
        if (!(step < 0.5)) continue;
        double phase = 0.0;
        for (std::size_t i = 0; i < length; ++i) {
            wave[i] += partial.weight * TableSine(table, phase);
            phase += step;
            // One subtraction is enough, as the step is below half a cycle.
            if (phase >= 1.0) phase -= 1.0;
        }
    }
    const std::int64_t start = Frames(tone.start, rate_);
    for (std::size_t i = 0; i < length; ++i) Put(start + static_cast<std::int64_t>(i), env[i] * wave[i]);
}

void Score::AddNoiseBurst(double start, double seconds, double decay, float amplitude, std::uint32_t seed) {
    const std::int64_t first = Frames(start, rate_);
    const std::int64_t count = Frames(seconds, rate_);
    const double decayStep = decay > 0 ? std::exp(-1.0 / (decay * rate_)) : 1.0;
    double env = 1.0;
    // Xorshift never leaves zero, so seed 0 is replaced and sounds the same as seed 1.
    std::uint32_t state = seed ? seed : 1u;
    for (std::int64_t i = 0; i < count; ++i) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        Put(first + i, static_cast<float>(env) * amplitude * white);
        env *= decayStep;
    }
}

std::vector<float> Score::Take(float peak) {
    float top = 0.0f;
    for (float s : samples_) top = std::max(top, std::abs(s));
    // A silent buffer is left alone, avoiding a division by zero.
    if (top > 0.0f) {
        const float scale = peak / top;
        for (float& s : samples_) s *= scale;
    }
    return std::move(samples_);
}

}  // namespace tw::sound::synth
