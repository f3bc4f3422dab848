// The durable store against the disk's own cost of one synced page.
// Target: a durable SetInt within 1.5x of a bare 4 KiB write + fsync, and
// a GetInt within 100 ns.
#include "engine/store/SqlitePrefs.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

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
BENCHMARK(BM_BareFsyncPage)->UseRealTime()->MinTime(2.0);

void BM_SqlitePrefsSetInt(benchmark::State& state) {
    ScratchDir dir;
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
BENCHMARK(BM_SqlitePrefsSetInt)->UseRealTime()->MinTime(2.0);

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
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tw::Log::SetStderr(false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto write = reporter.times.find("BM_SqlitePrefsSetInt");
    const auto fsync = reporter.times.find("BM_BareFsyncPage");
    if (write != reporter.times.end() && fsync != reporter.times.end() && fsync->second > 0) {
        std::printf("durable SetInt / bare page fsync = %.2f (target <= 1.50)\n",
                    write->second / fsync->second);
    }
    return 0;
}
