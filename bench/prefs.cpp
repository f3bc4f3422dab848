// The store's writes against the disk's own cost of one synced page. A
// SetInt is kept against a killed process when it returns and leaves the
// sync to the store's worker, so it should cost far less than the page.
// Targets: a SetInt within 1.5x of a bare 4 KiB write + fsync, and a GetInt
// within 100 ns. Ends with the line "SetInt / bare page fsync = R".
#include "engine/store/SqlitePrefs.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch folder on the same disk as the system temp folder.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_BareFsyncPage(benchmark::State& state) {
    ScratchDir dir;
    const fs::path file = dir.path() / "page";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the page file");
        return;
    }
    char page[4096] = {};
    // The first write allocates the block; the loop measures overwrites.
    if (::pwrite(fd, page, sizeof page, 0) != sizeof page || ::fsync(fd) != 0) {
        state.SkipWithError("write failed");
    }
    for (auto _ : state) {
        page[0] = static_cast<char>(page[0] + 1);
        if (::pwrite(fd, page, sizeof page, 0) != sizeof page || ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(BM_BareFsyncPage)->UseRealTime()->MinTime(0.5);

// Times writes of one key, `warmWrites` writes after the store was
// first made.
void TimeSetInt(benchmark::State& state, int warmWrites) {
    ScratchDir dir;
    if (warmWrites > 0) {
        auto earlier = tw::SqlitePrefs::Open(dir.path());
        for (int i = 0; earlier && i < warmWrites; ++i) earlier->SetInt("TotalCash", i);
    }
    auto prefs = tw::SqlitePrefs::Open(dir.path());
    if (!prefs) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        if (!prefs->SetInt("TotalCash", ++value)) {
            state.SkipWithError("SetInt failed");
            break;
        }
    }
}

// A store used before: an earlier run grew the log to its full length, so
// commits rewrite blocks the log already has. This is every run but the
// first few of a player's store.
void BM_SqlitePrefsSetInt(benchmark::State& state) { TimeSetInt(state, 1100); }
BENCHMARK(BM_SqlitePrefsSetInt)->UseRealTime()->MinTime(0.5);

// A brand-new store: the first thousand commits grow the log.
void BM_SqlitePrefsSetIntNewStore(benchmark::State& state) { TimeSetInt(state, 0); }
BENCHMARK(BM_SqlitePrefsSetIntNewStore)->UseRealTime()->Iterations(1000);

void BM_SqlitePrefsGetInt(benchmark::State& state) {
    ScratchDir dir;
    auto prefs = tw::SqlitePrefs::Open(dir.path());
    if (!prefs) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // About as many keys as a played-through game holds.
    for (int i = 0; i < 300; ++i) prefs->SetInt("0StoryLevelStars" + std::to_string(i), i);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->GetInt("0StoryLevelStars123", 0));
    }
}
BENCHMARK(BM_SqlitePrefsGetInt);

// Keeps each run's real time per iteration for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The median over repetitions when there are any.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (median || run.run_type == Run::RT_Iteration)) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Disk timings drift with other load on the machine, so by default both
    // sides are measured in repetitions shuffled among each other and
    // compared by their medians. Flags given on the command line win.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=6";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    tw::Log::SetStderr(false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto fsync = reporter.times.find("BM_BareFsyncPage");
    const auto write = reporter.times.find("BM_SqlitePrefsSetInt");
    const auto fresh = reporter.times.find("BM_SqlitePrefsSetIntNewStore");
    if (fsync != reporter.times.end() && fsync->second > 0) {
        if (fresh != reporter.times.end()) {
            std::printf("first 1000 writes of a new store / bare page fsync = %.2f\n",
                        fresh->second / fsync->second);
        }
        if (write != reporter.times.end()) {
            std::printf("SetInt / bare page fsync = %.2f (target <= 1.50)\n",
                        write->second / fsync->second);
        }
    }
    return 0;
}
