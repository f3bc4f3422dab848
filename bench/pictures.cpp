// Pictures: decoding one at the area limit (4096 x 4096, PNG and JPEG),
// refusing image data that inflates past its rows (time and the process's
// peak memory), and the menu's frames while a picture at the limit decodes
// in the background. Targets: a bomb refused in well under a second within
// the pixels its header allows plus libpng's 8 MiB; no frame during a
// decode more than a few times an idle one (the decode is never on it).
// The bombs run first, so the process's peak memory they report is theirs
// (run one alone with --benchmark_filter for its own figure).
#include <benchmark/benchmark.h>

#include "MenuRun.h"
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "PictureBombs.h"
#include "engine/app/FileAssets.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "platform/Background.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "scenes/Scenes.h"

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A smooth picture with some detail, as a promoted game's art would be.
std::vector<unsigned char> Art(int side) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 3];
            p[0] = static_cast<unsigned char>(x / 16);
            p[1] = static_cast<unsigned char>(y / 16);
            p[2] = static_cast<unsigned char>(((x ^ y) & 63) + 96);
        }
    }
    return rgb;
}

void Append(void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); }

const std::string& Png4096() {
    static const std::string png = [] {
        std::string out;
        const auto rgb = Art(4096);
        stbi_write_png_to_func(Append, &out, 4096, 4096, 3, rgb.data(), 4096 * 3);
        return out;
    }();
    return png;
}

const std::string& Jpeg4096() {
    static const std::string jpeg = [] {
        std::string out;
        const auto rgb = Art(4096);
        stbi_write_jpg_to_func(Append, &out, 4096, 4096, 3, rgb.data(), 90);
        return out;
    }();
    return jpeg;
}

void Refuse(benchmark::State& state, std::uint32_t side, std::uint32_t mebibytes) {
    const std::string bomb = tw::test::PngBomb(side, side, mebibytes);
    for (auto _ : state) {
        try {
            tw::Images::Decode(bomb);
            state.SkipWithError("the bomb was decoded");
        } catch (const tw::ImageError&) {
        }
    }
    state.counters["file_KiB"] = static_cast<double>(bomb.size()) / 1024.0;
    state.counters["process_peak_MiB"] = PeakMiB();
}

void BM_RefuseBomb64x64Of256MiB(benchmark::State& state) { Refuse(state, 64, 256); }
BENCHMARK(BM_RefuseBomb64x64Of256MiB)->Unit(benchmark::kMillisecond);

void BM_RefuseBomb4096x4096Of3GiB(benchmark::State& state) { Refuse(state, 4096, 3072); }
BENCHMARK(BM_RefuseBomb4096x4096Of3GiB)->Unit(benchmark::kMillisecond);

void Decode(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(tw::Images::Decode(bytes));
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}

void BM_DecodePng4096(benchmark::State& state) { Decode(state, Png4096()); }
BENCHMARK(BM_DecodePng4096)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg4096(benchmark::State& state) { Decode(state, Jpeg4096()); }
BENCHMARK(BM_DecodeJpeg4096)->Unit(benchmark::kMillisecond);


double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration is one decode of the PNG at the limit, timed from its
// start to the frame that registers it; the counters are the menu frames
// it ran beside.
void BM_MenuFramesWhileA4096PictureDecodes(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    MenuRun run(true);
    tw::Engine& e = *run.engine;
    std::vector<double> idle;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        e.RunFrames(1);
        idle.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::vector<double> during;
    double slowest = 0;
    for (auto _ : state) {
        tw::Pictures::Of(e).Forget(e, "bench/big");  // so it is decoded again
        bool shown = false;
        const auto start = Clock::now();
        tw::Images::LoadPictureInBackground(e, "bench/big", Png4096(), [&](const std::string&) { shown = true; });
        while (!shown) {
            const auto t0 = Clock::now();
            e.RunFrames(1);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            if (!shown) during.push_back(us);  // the frame that registers it copies no pixels but is counted apart
            slowest = std::max(slowest, us);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["idle_frame_us"] = Median(idle);
    state.counters["frame_during_decode_us"] = Median(during);
    state.counters["slowest_frame_us"] = slowest;
    state.counters["frames_during_decode"] = static_cast<double>(during.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFramesWhileA4096PictureDecodes)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
