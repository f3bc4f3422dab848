#include "kits/sound/BuiltInClips.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "kits/sound/Synth.h"
#include "platform/Sound.h"

namespace tw::sound {

namespace {

using synth::NoteHz;
using synth::Partial;
using synth::Score;
using synth::Tone;

// A four-bar loop, one chord a bar: a soft pad, a bass on beats 1 and 3
// and a plucked arpeggio over two octaves of the chord.
struct Piece {
    double bpm;
    int tonic;                                  // MIDI note of the key, near octave 2
    std::array<std::array<int, 3>, 4> chords;   // semitones above the tonic
    std::vector<int> arpeggio;                  // chord-tone index per step; 3..5 an octave up
    int stepsPerBeat;
    float brightness;                           // upper partials of the arpeggio
};

constexpr int kBeatsPerBar = 4;
constexpr float kMusicPeak = 0.6f;

// Gives up (empty) once `stop` is set: the process is ending.
std::vector<float> Compose(const Piece& p, const std::atomic<bool>& stop) {
    const double beat = 60.0 / p.bpm;
    const double bar = kBeatsPerBar * beat;
    Score score(bar * static_cast<double>(p.chords.size()), kAudioSampleRate, true);
    for (std::size_t b = 0; b < p.chords.size(); ++b) {
        if (stop.load(std::memory_order_relaxed)) return {};
        const auto& chord = p.chords.at(b);
        const double barStart = bar * static_cast<double>(b);
        for (int offset : chord) {
            score.Add({.start = barStart,
                       .hold = bar,
                       .release = 0.6 * beat,
                       .hz = NoteHz(p.tonic + 12 + offset),
                       .amplitude = 0.08f,
                       .attack = 0.4 * beat,
                       .partials = {{1.0, 1.0f}, {1.004, 0.5f}, {2.0, 0.15f}}});
        }
        int bass = p.tonic + chord.at(0);
        while (bass > p.tonic + 7) bass -= 12;
        while (bass < p.tonic - 5) bass += 12;
        for (int half = 0; half < 2; ++half) {
            score.Add({.start = barStart + 2.0 * beat * half,
                       .hold = 1.7 * beat,
                       .release = 0.25 * beat,
                       .hz = NoteHz(bass),
                       .amplitude = 0.22f,
                       .attack = 0.01,
                       .decay = 0.5,
                       .sustain = 0.45f,
                       .partials = {{1.0, 1.0f}, {2.0, 0.35f}, {3.0, 0.1f}}});
        }
        const int steps = kBeatsPerBar * p.stepsPerBeat;
        const double stepLength = beat / p.stepsPerBeat;
        for (int s = 0; s < steps; ++s) {
            if (stop.load(std::memory_order_relaxed)) return {};
            const int index = p.arpeggio.at(static_cast<std::size_t>(s) % p.arpeggio.size());
            const int note = p.tonic + 12 + chord.at(static_cast<std::size_t>(index % 3)) + 12 * (index / 3);
            // Accent the first step of each beat a little, as a player would.
            const float accent = s % p.stepsPerBeat == 0 ? 1.0f : 0.8f;
            score.Add({.start = barStart + stepLength * s,
                       .hold = stepLength,
                       .release = 0.35,
                       .hz = NoteHz(note),
                       .amplitude = 0.13f * accent,
                       .attack = 0.004,
                       .decay = 0.18,
                       .sustain = 0.0f,
                       .partials = {{1.0, 1.0f},
                                    {2.0, 0.45f * p.brightness},
                                    {3.0, 0.2f * p.brightness},
                                    {4.0, 0.08f * p.brightness}}});
        }
    }
    return score.Take(kMusicPeak);
}

const Piece kBackground{92, 48, {{{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}}}, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 0.8f};

const std::array<Piece, Sound::kBuiltInStoryMusics> kStories{{
    {100, 45, {{{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}}, {0, 1, 2, 3, 4, 3, 2, 1}, 2, 0.7f},
    {84, 40, {{{0, 3, 7}, {5, 8, 12}, {8, 12, 15}, {7, 11, 14}}}, {0, 1, 2, 3, 2, 1, 0, 1, 2, 4, 2, 1}, 3, 0.6f},
    {108, 43, {{{0, 4, 7}, {4, 7, 11}, {5, 9, 12}, {7, 11, 14}}}, {0, 2, 1, 2, 3, 2, 1, 2, 0, 2, 1, 2, 4, 2, 3, 2}, 4, 0.9f},
    {96, 50, {{{0, 3, 7}, {-2, 2, 5}, {-4, 0, 3}, {-5, -1, 2}}}, {0, 2, 4, 2, 1, 3, 5, 3}, 2, 0.75f},
    {120, 41, {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {4, 7, 11}}}, {0, 1, 2, 4, 3, 4, 2, 1}, 2, 1.0f},
}};

std::vector<float> Click() {
    Score score(0.045, kAudioSampleRate, false);
    score.Add({.hold = 0.03,
               .release = 0.012,
               .hz = 1800,
               .amplitude = 1.0f,
               .attack = 0.0005,
               .decay = 0.007,
               .sustain = 0.0f,
               .partials = {{1.0, 1.0f}, {1.5, 0.4f}}});
    score.AddNoiseBurst(0.0, 0.01, 0.0015, 0.5f, 0x5eed1u);
    return score.Take(0.8f);
}

// Synthesises the musics on one thread of its own, in the order first
// heard (the splash plays the background music first). Each clip is handed
// over whole through AudioClip::Fill, so the content never depends on the
// timing; only when a record starts to sound does.
class MusicWorker {
public:
    // At exit a music still being made is dropped, not finished.
    ~MusicWorker() {
        stopping_.store(true);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Queue(const Piece& piece, std::shared_ptr<AudioClip> clip) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({&piece, std::move(clip)});
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

private:
    struct Job {
        const Piece* piece;
        std::shared_ptr<AudioClip> clip;
    };
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::vector<float> samples = Compose(*job.piece, stopping_);
            if (stopping_.load()) return;
            job.clip->Fill(std::move(samples));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};  // read by Compose without the lock
    std::thread thread_;
};

const Piece* PieceFor(const std::string& name) {
    if (name == Sound::kBackgroundMusicClip) return &kBackground;
    for (int i = 0; i < Sound::kBuiltInStoryMusics; ++i) {
        if (name == Sound::StoryMusicClipName(i)) return &kStories.at(static_cast<std::size_t>(i));
    }
    return nullptr;
}

// The click is tiny and made at once; a music is made pending, and queued
// for the worker when first heard (every story's music has a silent record
// from the start, and a level plays one).
AudioClipRef Make(const std::string& name, MusicWorker& worker) {
    if (name == Sound::kUIButtonClickClip) return std::make_shared<const AudioClip>(name, 1, Click());
    const Piece* piece = PieceFor(name);
    if (!piece) return nullptr;
    auto self = std::make_shared<std::weak_ptr<AudioClip>>();
    auto clip = std::make_shared<AudioClip>(name, 1, AudioClip::Pending{}, kAudioSampleRate, [self, piece, &worker] {
        if (auto c = self->lock()) worker.Queue(*piece, std::move(c));
    });
    *self = clip;
    return clip;
}

}  // namespace

std::vector<std::string> BuiltInClipNames() {
    std::vector<std::string> names{std::string(Sound::kUIButtonClickClip), std::string(Sound::kBackgroundMusicClip)};
    for (int i = 0; i < Sound::kBuiltInStoryMusics; ++i) names.push_back(Sound::StoryMusicClipName(i));
    return names;
}

AudioClipRef BuiltInClip(std::string_view name) {
    // A memo of a pure function of the name: the clips are immutable and the
    // same on every call, so sharing them across engines hides nothing from
    // a test and spares each one the synthesis.
    static std::mutex mutex;
    static std::map<std::string, AudioClipRef, std::less<>> made;
    // After the memo, so it is destroyed (and its thread joined) first.
    static MusicWorker worker;
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) return it->second;
    AudioClipRef clip = Make(std::string(name), worker);
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace tw::sound
