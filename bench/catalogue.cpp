// Reading a downloaded document of many shallow rows: the promotion
// catalogue at the download cap. Target: linear in its size, a 1 MB
// document of 340,001 empty rows within 100 ms (the catalogue itself is
// refused for its rows, after the parse).
#include "platform/JsonRecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Rows(int n) {
    std::string text = R"({"gameInfo": [)";
    text.reserve(static_cast<std::size_t>(n) * 3 + 16);
    for (int i = 0; i < n; ++i) text += i ? ",{}" : "{}";
    return text + "]}";
}

void BM_ParseRows(benchmark::State& state) {
    const std::string text = Rows(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tw::ParseJsonDocument(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRows)->Arg(1000)->Arg(34'000)->Arg(340'001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
