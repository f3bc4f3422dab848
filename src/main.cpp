// tarnwick: argument parsing, backend choice, and the run.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include <unistd.h>

#include "app/GameCommands.h"
#include "app/autoplay/Autoplay.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataDirLock.h"
#include "engine/app/DesktopOpener.h"
#include "engine/app/FileAssets.h"
#include "engine/app/GameRecord.h"
#include "engine/app/SceneRedirect.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/StepAccumulator.h"
#include "engine/backend/Frontend.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/InputRebinder.h"
#include "engine/backend/InputState.h"
#include "engine/backend/WindowCommands.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/io/DataFiles.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "game/content/CampaignRules.h"
#include "game/content/ContentLoader.h"
#include "game/content/DigestingAssets.h"
#include "game/promo/AutoRunScript.h"
#include "platform/AppFacts.h"
#include "kits/sound/NullAudioDevice.h"
#include "kits/sound/SoundPackage.h"
#include "platform/App.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/SafeText.h"
#include "scenes/Scenes.h"

#ifndef TW_DEFAULT_ASSETS
#define TW_DEFAULT_ASSETS "assets"
#endif

namespace {

enum ExitCode { kOk = 0, kScriptFailed = 1, kBadContent = 2, kDataDirInUse = 3, kStoreFailed = 4, kUsage = 64 };

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::filesystem::path AssetsDir(const tw::CommandLine& cl) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    if (const char* env = std::getenv("TARNWICK_ASSETS"); env && *env) return env;
    return TW_DEFAULT_ASSETS;
}

// Reads a snapshot: a running game keeps its store, and the dump shows
// every write it has made so far.
int DumpPrefs(const std::filesystem::path& dataDir) {
    std::string error;
    auto entries = tw::SqlitePrefs::Snapshot(dataDir, error);
    if (!entries) {
        std::cerr << "tarnwick: prefs dump: " << tw::EscapeControlBytes(error) << '\n';
        return kStoreFailed;
    }
    for (const auto& e : *entries) {
        std::cout << tw::FormatPrefDumpLine(e) << '\n';
    }
    return kOk;
}

// The campaign rules walk every level and take milliseconds, so a start
// checks them only when the content or the game differs from the last start
// that passed them (the tests and content tools check them on every load).
// The record is a digest of the content files read plus the binary's size
// and time; no binary to name, no record.
constexpr const char* kRulesCheckedFile = "content-rules-checked.txt";

std::string BuildKey() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto size = std::filesystem::file_size(exe, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(exe, ec);
    if (ec) return {};
    return std::to_string(size) + "-" + std::to_string(time.time_since_epoch().count());
}

Content LoadCheckedContent(const tw::Assets& assets, const std::filesystem::path& dataDir) {
    DigestingAssets reading(assets);
    Content content = Scenes::LoadGameContent(reading, CampaignCheck::Skip);
    const std::string build = BuildKey();
    if (build.empty()) {
        CheckCampaignRules(content);
        return content;
    }
    const std::string key = reading.digest() + " " + build;
    const auto record = dataDir / kRulesCheckedFile;
    std::string last;
    if (std::ifstream in(record); in) std::getline(in, last);
    if (last == key) return content;
    CheckCampaignRules(content);
    // A lost record only costs the next start the check again.
    const auto temp = dataDir / (std::string(kRulesCheckedFile) + ".tmp");
    bool written = false;
    if (std::ofstream out(temp, std::ios::trunc); out) {
        out << key << '\n';
        out.close();
        written = !out.fail();
    }
    std::error_code ec;
    if (!written || (std::filesystem::rename(temp, record, ec), ec)) std::filesystem::remove(temp, ec);
    return content;
}

// Appends every log line to DATA/log.txt while it lives.
class LogFile {
public:
    explicit LogFile(const std::filesystem::path& path) : out_(path, std::ios::app) {
        token_ = tw::Log::AddSink([this](const tw::LogLine& line) {
            if (!out_) return;
            out_ << '[' << tw::Log::LevelName(line.level) << "] " << line.text << '\n';
            out_.flush();
        });
    }
    ~LogFile() { tw::Log::RemoveSink(token_); }

private:
    std::ofstream out_;
    int token_;
};

// The bot plays every level of both modes; exit 0 when all were won.
// Windowed, it plays at the window's pace, so a person can watch; headless,
// as fast as the machine allows.
int RunAutoplay(const tw::CommandLine& cl, tw::Engine& engine, const Content& content, tw::backend::Backend* window) {
    // Headless, nobody listens: the mix only advances, unrendered.
    if (cl.headless) tw::sound::SoundPackage::Of(engine).UseDevice(std::make_shared<tw::sound::NullAudioDevice>());
    std::ofstream report;
    if (!cl.report.empty()) {
        report.open(cl.report);
        if (!report) {
            std::cerr << "tarnwick: cannot write the report " << cl.report << '\n';
            return kUsage;
        }
        report << tw::autoplay::CsvHeader() << '\n';
    }
    tw::autoplay::Autoplay bot(engine, content, {.videos = !cl.noVideos}, std::cout);
    std::size_t written = 0;
    auto started = std::chrono::steady_clock::now();
    // A budget far beyond the campaign's length, so a stuck bot ends.
    const long maxFrames = cl.frames ? static_cast<long>(*cl.frames) : 10'000'000L;
    long frames = 0;
    // Windowed, the steps follow the wall clock as a player's game does,
    // whatever the display's rate.
    tw::StepAccumulator pace(1.0 / 60.0, 5);
    auto last = std::chrono::steady_clock::now();
    while (!bot.done() && frames < maxFrames && !g_stop) {
        int steps = 1;
        if (window) {
            const auto now = std::chrono::steady_clock::now();
            steps = pace.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            if (steps == 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(pace.step() - pace.pending()));
                continue;
            }
        }
        for (int i = 0; i < steps && !bot.done() && frames < maxFrames; ++i, ++frames) {
            bot.Tick();
            engine.Step();
        }
        if (window) {
            window->Pace();
            if (window->quitRequested()) break;
        }
        for (; written < bot.results().size(); ++written) {
            if (report) report << tw::autoplay::CsvLine(bot.results()[written]) << '\n' << std::flush;
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int won = 0;
    for (const auto& r : bot.results()) won += r.won ? 1 : 0;
    std::cout << "autoplay: " << won << " levels won in " << bot.results().size() << " played, "
              << engine.time() << " s of game time in " << wall << " s\n";
    return bot.allWon() ? kOk : kScriptFailed;
}

int Run(tw::CommandLine cl) {
    // A replay reads its seed, scene and store from the file, and keeps off
    // the player's own data folder unless one is named.
    std::ifstream replay;
    std::optional<tw::RecordHeader> recorded;
    if (!cl.replay.empty()) {
        replay.open(cl.replay);
        std::string error;
        if (replay) recorded = tw::ReadRecordHeader(replay, error);
        if (!replay || !recorded) {
            std::cerr << "tarnwick: cannot replay " << tw::EscapeControlBytes(cl.replay) << ": "
                      << (replay ? error : "cannot read it") << '\n';
            return kUsage;
        }
        if (recorded->build != tw::BuildIdentity()) {
            std::cerr << "tarnwick: " << tw::EscapeControlBytes(cl.replay) << " was recorded by another build of the game; it replays on that build only\n";
            return kUsage;
        }
        if (recorded->content != tw::ContentDigest(AssetsDir(cl))) {
            std::cerr << "tarnwick: " << tw::EscapeControlBytes(cl.replay) << " was recorded with other content than " << AssetsDir(cl).string() << "; it replays on the same content only\n";
            return kUsage;
        }
        cl.seed = recorded->seed;
        cl.scene = recorded->scene;
        if (cl.dataDir.empty()) {
            cl.dataDir = (std::filesystem::temp_directory_path() / ("tarnwick-replay-" + std::to_string(::getpid()))).string();
        }
    }
    std::filesystem::path dataDir = cl.dataDir.empty() ? tw::DefaultDataDir() : cl.dataDir;
    tw::DataDirLock lock(dataDir);
    if (!lock.held()) {
        std::cerr << "tarnwick: " << tw::EscapeControlBytes(lock.error()) << '\n';
        return lock.status() == tw::DataDirLock::Status::InUse ? kDataDirInUse : kStoreFailed;
    }
    LogFile logFile(dataDir / "log.txt");

    std::ifstream script;
    if (!cl.script.empty()) {
        script.open(cl.script);
        if (!script) {
            std::cerr << "tarnwick: cannot read script " << tw::EscapeControlBytes(cl.script) << '\n';
            return kUsage;
        }
    }

    tw::FileAssets assets(AssetsDir(cl));
    Content content;
    try {
        content = LoadCheckedContent(assets, dataDir);
    } catch (const ContentError& e) {
        std::cerr << e.what() << '\n';
        return kBadContent;
    } catch (const std::exception& e) {
        // The loaders turn every fault they know into a ContentError; anything
        // else is still bad content, never an abort.
        std::cerr << "content: $: " << tw::EscapeControlBytes(e.what()) << '\n';
        return kBadContent;
    }

    std::unique_ptr<tw::Prefs> prefs;
    if (recorded) {
        prefs = std::make_unique<tw::MemoryPrefs>();
        prefs->SetAll(recorded->store);
    } else {
        prefs = tw::SqlitePrefs::Open(dataDir);
    }
    if (!prefs) {
        std::cerr << "tarnwick: cannot open the stored settings in " << dataDir.string() << '\n';
        return kStoreFailed;
    }

    // The window, unless asked for none or there is no display to put it on.
    std::unique_ptr<tw::backend::Backend> backend;
    if (!cl.headless) {
        std::string error;
        backend = tw::backend::SdlBackend::Open(*prefs, error);
        if (!backend) {
            std::cerr << "tarnwick: " << error << "; running headless instead (--headless skips the window)\n";
        }
    }
    if (!backend) backend = std::make_unique<tw::backend::HeadlessBackend>();
    const bool windowed = backend->hasWindow();

    // The logic steps 1/60 s everywhere; windowed, the real-time clocks
    // follow the wall and a drawn frame runs the steps its time owes.
    const std::vector<tw::PrefEntry> startStore = prefs->All();
    tw::Engine engine({.prefs = prefs.get(),
                       .assets = &assets,
                       .seed = cl.seed,
                       .fixedStep = backend->fixedStep(),
                       .wallClock = windowed && !recorded,
                       .maxStep = 1.0f / 20.0f});
    tw::sound::SoundPackage::Of(engine).UseDevice(backend->OpenAudio());
    tw::backend::Frontend frontend(engine, *backend, AssetsDir(cl), dataDir);
    // A player's run opens links in the desktop's browser; headless runs log them.
    if (windowed) tw::Links::SetOpener(engine, [](std::string_view url) { return tw::OpenWithDesktop(url); });
    Scenes::RegisterAll(engine, content);
    tw::Files::SetPersistentDataPath(engine, dataDir);
    tw::backend::InputRebinder::Install(engine);
    if (!cl.contentServer.empty()) tw::AppFacts::Of(engine).contentServer = cl.contentServer;
    if (!cl.scene.empty() && !engine.HasScene(cl.scene)) {
        std::string names;
        for (const auto& n : engine.SceneNames()) names += " " + n;
        std::cerr << "tarnwick: unknown scene \"" << cl.scene << "\" (scenes:" << names << ")\n";
        return kUsage;
    }
    engine.LoadSceneNow(Scenes::Splash);
    if (!cl.scene.empty()) tw::RedirectSplashHandOver(engine, Scenes::Splash, cl.scene);
    AutoRunScript::OnRuntimeMethodLoad(engine);

    if (recorded) {
        return tw::ReplayRecord(engine, replay,
                                [&backend](int w, int h) { backend->SetWindowSize({w, h}); }, std::cout, std::cerr);
    }
    std::ofstream recordFile;
    std::optional<tw::GameRecorder> recorder;
    if (!cl.record.empty()) {
        recordFile.open(cl.record);
        if (!recordFile) {
            std::cerr << "tarnwick: cannot write the record " << tw::EscapeControlBytes(cl.record) << '\n';
            return kUsage;
        }
        recorder.emplace(engine, recordFile,
                         tw::RecordHeader{tw::BuildIdentity(), tw::ContentDigest(AssetsDir(cl)), cl.seed, cl.scene,
                                          startStore});
        tw::Log::Info("recording the game to " + cl.record);
    }

    if (!cl.script.empty()) {
        tw::ScriptDriver driver(engine, std::cout, std::cerr);
        tw::AddGameCommands(driver);
        tw::backend::AddWindowCommands(driver, frontend);
        return driver.Run(script, "script");
    }
    if (cl.autoplay) return RunAutoplay(cl, engine, content, windowed ? backend.get() : nullptr);
    if (cl.frames) {
        engine.RunFrames(static_cast<int>(*cl.frames));
        return kOk;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (windowed) {
        frontend.Run(g_stop);
        return kOk;
    }
    // No frame budget: run paced to the wall clock until interrupted.
    tw::Log::Info("running headless; press Ctrl-C to stop");
    auto next = std::chrono::steady_clock::now();
    while (!g_stop && !tw::App::Of(engine).quitRequested()) {
        engine.Step();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = tw::ParseCommandLine(args, error);
    if (!cl) {
        std::cerr << "tarnwick: " << tw::EscapeControlBytes(error) << "\n" << tw::UsageText() << '\n';
        return kUsage;
    }
    switch (cl->mode) {
        case tw::CommandLine::Mode::Help: std::cout << tw::UsageText() << '\n'; return kOk;
        case tw::CommandLine::Mode::PrefsDump:
            return DumpPrefs(cl->dataDir.empty() ? tw::DefaultDataDir() : cl->dataDir);
        case tw::CommandLine::Mode::Run: return Run(*cl);
    }
    return kOk;
}
