// Mixing 32 playing records for one second of 48 kHz stereo audio, as a
// share of one core: core_pct = time to mix 1 s of audio / 1 s x 100 (the
// library prints it with an "s" as it does any inverted rate; it is a percent).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/MemoryAudioDevice.h"
#include "engine/store/MemoryPrefs.h"
#include "kits/sound/Mixer.h"
#include "kits/sound/SoundPackage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Sound.h"

namespace {

constexpr int kRecords = 32;
constexpr int kFramesPerSecond = 60;

// Percent of one core when each iteration mixes one second of audio.
benchmark::Counter CorePercent(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A stereo clip, so both mixing paths are in the measure.
tw::AudioClipRef StereoClip() {
    std::vector<float> s(2 * tw::kAudioSampleRate * 4);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>((i * 7919) % 2000) / 2000.0f - 0.5f;
    return std::make_shared<const tw::AudioClip>("stereo", 2, std::move(s));
}

// The whole frame path: 60 package updates (fades, volumes, flags) each
// rendering a frame's worth of audio.
void BM_Mix32RecordsOneSecond(benchmark::State& state) {
    tw::Log::SetStderr(false);
    tw::MemoryPrefs prefs;
    tw::Engine engine({.prefs = &prefs});
    // Render into memory as the headless game does, so the mix really runs.
    tw::sound::SoundPackage::Of(engine).UseDevice(std::make_shared<tw::MemoryAudioDevice>(tw::kAudioSampleRate, 2.0));
    engine.RegisterScene("Bench", [](tw::Engine&) {});
    engine.LoadSceneNow("Bench");
    auto& package = tw::sound::SoundPackage::Of(engine);
    auto stereo = StereoClip();
    for (int i = 0; i < kRecords; ++i) {
        auto clip = i % 2 ? stereo : tw::Sound::GetClip(tw::Sound::StoryMusicClipName(i % tw::Sound::kBuiltInStoryMusics));
        tw::Sound::PlaySound(clip, 0.5f, true);
    }
    package.Update(1.0f / kFramesPerSecond);
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerSecond; ++f) package.Update(1.0f / kFramesPerSecond);
    }
    if (package.records(tw::AudioKind::Sound).size() != kRecords) state.SkipWithError("records stopped playing");
    state.counters["core_pct"] = CorePercent(state);
    state.counters["target_pct"] = 2.0;
}
BENCHMARK(BM_Mix32RecordsOneSecond)->Unit(benchmark::kMillisecond);

// The mixer alone, in the 1024-frame blocks an audio thread asks for.
void BM_Mixer32VoicesOneSecond(benchmark::State& state) {
    tw::sound::Mixer mixer;
    auto stereo = StereoClip();
    std::vector<float> mono(tw::kAudioSampleRate * 4, 0.25f);
    auto monoClip = std::make_shared<const tw::AudioClip>("mono", 1, std::move(mono));
    for (int i = 0; i < kRecords; ++i) mixer.Start(i % 2 ? stereo : monoClip, true, 0.5f);
    constexpr int kBlock = 1024;
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < tw::kAudioSampleRate; done += kBlock) {
            mixer.Render(out.data(), kBlock, tw::kAudioSampleRate);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["core_pct"] = CorePercent(state);
}
BENCHMARK(BM_Mixer32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
