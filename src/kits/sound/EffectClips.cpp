#include "kits/sound/EffectClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "platform/SoundEffects.h"

namespace tw::sound {
namespace {

constexpr double kRate = kAudioSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Deterministic noise, so every run sounds (and measures) the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t s_;
};

// Two-pole resonant band-pass (a state-variable filter), for the body of a
// shot, metal pings and thuds.
class BandPass {
public:
    BandPass(double hz, double q) { Tune(hz, q); }
    void Tune(double hz, double q) {
        f_ = static_cast<float>(2.0 * std::sin(3.141592653589793 * std::min(hz, kRate / 6) / kRate));
        damp_ = static_cast<float>(1.0 / q);
    }
    float low = 0, band = 0;
    float Step(float x) {
        low += f_ * band;
        float high = x - low - damp_ * band;
        band += f_ * high;
        return band;
    }

private:
    float f_ = 0, damp_ = 1;
};

class LowPass {
public:
    explicit LowPass(double hz) { Tune(hz); }
    void Tune(double hz) { a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate)); }
    float Step(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1, y_ = 0;
};

std::vector<float> Buffer(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0) {
        for (float& v : s) v *= peak / m;
    }
    // A short fade at the end: no click where the clip stops.
    const std::size_t edge = std::min<std::size_t>(s.size() / 4, 96);
    for (std::size_t i = 0; i < edge; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(edge);
        s[s.size() - 1 - i] *= k;
    }
}

// A gunshot: the crack (bright noise, a few ms), the body (band-passed
// noise), the thump of the muzzle blast (a falling low tone) and a tail of
// dark noise that reads as the echo off the surroundings.
struct ShotShape {
    double seconds;
    double crackSeconds;
    double bodyHz, bodyDecay;
    double thumpHz, thumpDecay;
    float thump;
    double tailHz, tailDecay;
    float tail;
    std::uint32_t seed;
};

std::vector<float> Shot(const ShotShape& p) {
    auto s = Buffer(p.seconds);
    Noise noise(p.seed);
    BandPass body(p.bodyHz, 1.4);
    LowPass tail(p.tailHz);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float n = noise.Next();
        float crack = t < p.crackSeconds ? n * static_cast<float>(1.0 - t / p.crackSeconds) : 0.0f;
        float b = body.Step(n) * static_cast<float>(std::exp(-t / p.bodyDecay)) * 2.5f;
        double hz = p.thumpHz * (0.45 + 0.55 * std::exp(-t / 0.03));
        phase += hz / kRate;
        float thump = p.thump * static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / p.thumpDecay));
        float tl = p.tail * tail.Step(n) * static_cast<float>(std::exp(-t / p.tailDecay)) *
                   static_cast<float>(std::min(1.0, t / 0.02)) * 3.0f;
        s[i] = crack * 0.9f + b + thump + tl;
    }
    Normalise(s, 0.9f);
    return s;
}

// A metallic click: a tick of noise ringing through two resonances.
void Click(std::vector<float>& s, double at, double hz, float amplitude, std::uint32_t seed) {
    Noise noise(seed);
    BandPass ring1(hz, 18), ring2(hz * 1.73, 12);
    const auto start = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = start; i < s.size() && i < start + static_cast<std::size_t>(0.09 * kRate); ++i) {
        double t = static_cast<double>(i - start) / kRate;
        float x = t < 0.002 ? noise.Next() : 0.0f;
        float v = (ring1.Step(x) + 0.6f * ring2.Step(x)) * static_cast<float>(std::exp(-t / 0.018));
        s[i] += amplitude * v + amplitude * 0.3f * noise.Next() * static_cast<float>(std::exp(-t / 0.004));
    }
}

std::vector<float> ReloadClip() {
    auto s = Buffer(1.0);
    Click(s, 0.02, 2100, 1.0f, 11);  // magazine out
    Click(s, 0.45, 1600, 1.2f, 12);  // magazine in
    Click(s, 0.72, 2600, 0.9f, 13);  // bolt back
    Click(s, 0.80, 1900, 1.1f, 14);  // and home
    Normalise(s, 0.6f);
    return s;
}

std::vector<float> SwitchClip() {
    auto s = Buffer(0.35);
    Click(s, 0.01, 1400, 1.0f, 21);
    Click(s, 0.16, 2300, 0.8f, 22);
    Normalise(s, 0.45f);
    return s;
}

std::vector<float> DryFireClip() {
    auto s = Buffer(0.12);
    Click(s, 0.0, 3200, 1.0f, 31);
    Normalise(s, 0.4f);
    return s;
}

// A body hit: a low, soft thud with a wet smack on top.
std::vector<float> HitFleshClip() {
    auto s = Buffer(0.25);
    Noise noise(41);
    LowPass smack(1800);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += (70 + 60 * std::exp(-t / 0.02)) / kRate;
        s[i] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.05)) +
               smack.Step(noise.Next()) * static_cast<float>(std::exp(-t / 0.015)) * 2.0f;
    }
    Normalise(s, 0.7f);
    return s;
}

// A bullet on stone or metal: a bright tick and a short ring.
std::vector<float> ImpactClip() {
    auto s = Buffer(0.3);
    Noise noise(51);
    BandPass ring(3400, 25);
    LowPass dust(5000);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        float n = noise.Next();
        s[i] = dust.Step(n) * static_cast<float>(std::exp(-t / 0.01)) +
               ring.Step(t < 0.003 ? n : 0.0f) * 0.8f * static_cast<float>(std::exp(-t / 0.06));
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> ThrowClip() {
    auto s = Buffer(0.3);
    Noise noise(61);
    BandPass whoosh(600, 1.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        whoosh.Tune(500 + 1500 * t / 0.3, 1.2);
        double env = std::sin(3.141592653589793 * t / 0.3);
        s[i] = whoosh.Step(noise.Next()) * static_cast<float>(env * env);
    }
    Click(s, 0.0, 1800, 0.5f, 62);  // the pin
    Normalise(s, 0.4f);
    return s;
}

// The blast: a hard attack of broadband noise, then a long rumble that
// darkens as it dies, over a deep falling tone.
std::vector<float> ExplosionClip() {
    auto s = Buffer(2.2);
    Noise noise(71);
    LowPass rumble(2500);
    LowPass rumble2(2500);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        rumble.Tune(120 + 3000 * std::exp(-t / 0.12));
        rumble2.Tune(120 + 3000 * std::exp(-t / 0.12));
        float n = noise.Next();
        float body = rumble2.Step(rumble.Step(n)) * static_cast<float>(std::exp(-t / 0.55)) * 4.0f;
        float crack = t < 0.015 ? n * static_cast<float>(1.0 - t / 0.015) : 0.0f;
        phase += (38 + 50 * std::exp(-t / 0.15)) / kRate;
        float boom = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.4)) * 0.9f;
        s[i] = body + crack + boom;
    }
    Normalise(s, 0.95f);
    return s;
}

// A boot on gravel: a short dark scuff with a low knock; each variant
// differs in grain and pitch.
std::vector<float> FootstepClip(int n) {
    auto s = Buffer(0.16);
    Noise noise(static_cast<std::uint32_t>(81 + n));
    BandPass scuff(500 + 90 * n, 0.9);
    double phase = 0;
    const double knock = 90 + 12 * n;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += knock / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.035);
        s[i] = scuff.Step(noise.Next()) * static_cast<float>(env) * 2.0f +
               static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.03)) * 0.5f;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Make(std::string_view name) {
    namespace fx = SoundEffects;
    // seconds, crack, body Hz/decay, thump Hz/decay/level, tail Hz/decay/level, seed
    if (name == fx::ShotRifle) return Shot({0.9, 0.004, 1400, 0.03, 140, 0.06, 0.8f, 900, 0.22, 0.5f, 1});
    if (name == fx::ShotPistol) return Shot({0.5, 0.003, 2000, 0.02, 180, 0.04, 0.5f, 1200, 0.12, 0.35f, 2});
    if (name == fx::ShotSniper) return Shot({1.8, 0.005, 1100, 0.04, 110, 0.09, 1.0f, 600, 0.5, 0.7f, 3});
    if (name == fx::ShotShotgun) return Shot({1.0, 0.006, 800, 0.05, 100, 0.08, 1.0f, 700, 0.25, 0.6f, 4});
    if (name == fx::ShotSmg) return Shot({0.4, 0.003, 1800, 0.018, 160, 0.03, 0.5f, 1000, 0.09, 0.3f, 5});
    if (name == fx::DryFire) return DryFireClip();
    if (name == fx::Reload) return ReloadClip();
    if (name == fx::WeaponSwitch) return SwitchClip();
    if (name == fx::HitFlesh) return HitFleshClip();
    if (name == fx::Impact) return ImpactClip();
    if (name == fx::GrenadeThrow) return ThrowClip();
    if (name == fx::Explosion) return ExplosionClip();
    for (int n = 0; n < fx::kFootsteps; ++n) {
        if (name == fx::FootstepClipName(n)) return FootstepClip(n);
    }
    return {};
}

}  // namespace

std::vector<std::string> EffectClipNames() {
    namespace fx = SoundEffects;
    std::vector<std::string> names;
    for (auto n : {fx::ShotRifle, fx::ShotPistol, fx::ShotSniper, fx::ShotShotgun, fx::ShotSmg, fx::DryFire,
                   fx::Reload, fx::WeaponSwitch, fx::HitFlesh, fx::Impact, fx::GrenadeThrow, fx::Explosion}) {
        names.emplace_back(n);
    }
    for (int n = 0; n < fx::kFootsteps; ++n) names.push_back(fx::FootstepClipName(n));
    return names;
}

AudioClipRef EffectClip(std::string_view name) {
    // A memo of a pure function of the name, as for the built-in music.
    static std::mutex mutex;
    static std::map<std::string, AudioClipRef, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::vector<float> samples = Make(name);
    if (samples.empty()) return nullptr;
    auto clip = std::make_shared<const AudioClip>(std::string(name), 1, std::move(samples));
    made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace tw::sound
