#pragma once
// A small additive synthesiser for the built-in clips: tones with a few
// harmonics and an attack / decay / release envelope, laid into a mono
// buffer. Pure arithmetic, so the same score always gives the same samples.
#include <cstdint>
#include <vector>

namespace tw::sound::synth {

// sin(2 pi x) from a table, for x in cycles.
float Sine(double cycles);
// Equal temperament, A4 (69) = 440 Hz.
double NoteHz(int midi);

struct Partial {
    double multiple = 1.0;  // of the tone's frequency
    float weight = 1.0f;
};

struct Tone {
    double start = 0;     // seconds
    double hold = 0;      // seconds until the release begins
    double release = 0.05;
    double hz = 440;
    float amplitude = 0.2f;
    double attack = 0.01;
    double decay = 0;     // time constant towards `sustain`; 0 holds at 1
    float sustain = 1.0f;
    std::vector<Partial> partials{{1.0, 1.0f}};
};

class Score {
public:
    // `loop`: a tone that runs past the end carries on from the start, so
    // the clip repeats without a seam.
    Score(double seconds, int sampleRate, bool loop);

    void Add(const Tone& tone);
    // Deterministic white noise with an exponential decay (clicks, ticks).
    void AddNoiseBurst(double start, double seconds, double decay, float amplitude, std::uint32_t seed);
    // Scales the whole buffer so its peak is `peak`, and hands it over.
    std::vector<float> Take(float peak);

    int sampleRate() const { return rate_; }

private:
    void Put(std::int64_t index, float value);

    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace tw::sound::synth
