// Start-up: the real binary run headless for one frame on a fresh data
// folder, timed from spawning it to its exit (an upper bound on the time to
// its first frame). Music is synthesised off the main thread, so it should
// not be on this path.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// TW_BENCH_DATA_ROOT picks the disk the data folders go on (say /dev/shm, to
// take the durable writes' waits out of the figure); the temp folder else.
std::filesystem::path DataRoot() {
    const char* root = std::getenv("TW_BENCH_DATA_ROOT");
    return root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

double RunOnce(const std::filesystem::path& dataDir) {
    std::vector<std::string> args{TW_BINARY, "--headless", "--data-dir", dataDir.string(), "--assets",
                                  TW_SOURCE_DIR "/assets", "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&quiet);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_StartToFirstFrameFreshDataFolder(benchmark::State& state) {
    const auto root = DataRoot() / ("tw-bench-startup-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const auto dir = root / std::to_string(run++);
        std::filesystem::create_directories(dir);
        const double seconds = RunOnce(dir);
        if (seconds < 0) {
            state.SkipWithError("the game did not run one frame and exit 0");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(root);
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_StartToFirstFrameFreshDataFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

// The same on a data folder a first run has already seeded: what is left
// once the first-run writes (one durable write each) are out of the way.
void BM_StartToFirstFrameSeededDataFolder(benchmark::State& state) {
    const auto dir = DataRoot() / ("tw-bench-seeded-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    if (RunOnce(dir) < 0) state.SkipWithError("the first run failed");
    for (auto _ : state) {
        const double seconds = RunOnce(dir);
        if (seconds < 0) {
            state.SkipWithError("the game did not run one frame and exit 0");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToFirstFrameSeededDataFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
