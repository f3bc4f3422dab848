// A frame in which the player's shot kills an enemy, against a frame in
// which nothing happens, on the SQLite store in a scratch folder on the
// build's disk (a memory file system would make every sync free).
// Target: the kill frame's median within 2x the idle frame's. Ends with
// the line "kill frame / idle frame (median) = R".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "LevelRun.h"
#include "engine/store/SqlitePrefs.h"
#include "game/content/GameData.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLevelRuns = 40;    // level starts; each kills every enemy in it
constexpr int kSettleFrames = 60; // between shots: the spread settles, the weapon is ready
constexpr int kIdleSamples = 20;  // of those, the last ones are timed as idle

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

struct Frames {
    std::vector<double> idle, kill;
    int shots = 0;
};

// Story 0's first level (three riflemen in sight of the start), entered
// kLevelRuns times; every enemy is shot in the head, each shot after
// kSettleFrames frames of nothing.
Frames Measure(tw::Prefs* store) {
    Frames out;
    tw::bench::LevelRun level(0, 1, store);
    tw::Engine& engine = *level.engine;
    const std::string scene = engine.activeSceneName();
    for (int run = 0; run < kLevelRuns; ++run) {
        if (run > 0) {
            engine.LoadSceneNow(scene);
            engine.RunFrames(2);
        }
        tw::GameObject& player = *engine.Find(tw::kPlayerObject);
        auto& weapons = player.Child(tw::kFpsWeapons).Get<tw::WeaponManager>();
        auto& look = player.Child(tw::kFpsCamera).Get<tw::PlayerLook>();
        level.player().SetHitPoints(1e9f);
        const int enemies = static_cast<int>(tw::npc::ListEnemies().size());
        for (int i = 0; i < enemies; ++i) {
            auto& enemy = *tw::npc::EnemyObject(i)->GetComponent<tw::npc::Enemy>();
            tw::npc::EnemyTuning t = enemy.tuning();
            t.damage = 0;
            enemy.SetTuning(t);
        }
        for (int i = 0; i < enemies; ++i) {
            for (int f = 0; f < kSettleFrames; ++f) {
                const auto t0 = Clock::now();
                engine.Step();
                if (f >= kSettleFrames - kIdleSamples) out.idle.push_back(Micros(Clock::now() - t0));
            }
            auto point = tw::npc::HitBoxPoint(i, tw::kHeadHitBox);
            if (!point) continue;
            look.AimAt(*point);
            weapons.currentWeapon().bulletsLeft = std::max(weapons.currentWeapon().bulletsLeft, 1);
            ++out.shots;
            const auto t0 = Clock::now();
            const tw::ShotResult shot = weapons.Fire();
            engine.Step();
            const double took = Micros(Clock::now() - t0);
            if (shot.hit &&
                tw::npc::ListEnemies().at(static_cast<std::size_t>(i)).state == tw::npc::EnemyState::Dead) {
                out.kill.push_back(took);
            }
        }
    }
    return out;
}

// Prints the two medians and their ratio; false when no kill was made.
bool Report(const char* store, const Frames& f) {
    if (f.kill.empty() || f.idle.empty()) {
        std::fprintf(stderr, "%s: no kill was made (%d shots)\n", store, f.shots);
        return false;
    }
    const double idle = Percentile(f.idle, 0.5), kill = Percentile(f.kill, 0.5);
    std::printf("%s store: idle frame median %.1f us (p90 %.1f, %zu frames); kill frame median %.1f us "
                "(p90 %.1f, max %.1f, %zu kills of %d shots)\n",
                store, idle, Percentile(f.idle, 0.9), f.idle.size(), kill, Percentile(f.kill, 0.9),
                Percentile(f.kill, 1.0), f.kill.size(), f.shots);
    std::printf("%s store: kill frame / idle frame (median) = %.2f (target <= 2.00)\n", store, kill / idle);
    return true;
}

}  // namespace

int main() {
    const char* where = std::getenv("TW_BENCH_DIR");
    fs::path base = where ? fs::path(where) : fs::path(TW_BINARY).parent_path();
    std::string pattern = (base / "tw-killframe-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a scratch folder under %s\n", base.c_str());
        return 1;
    }
    const fs::path dir = pattern;
    // The in-memory store first: the frame's own cost of a kill.
    const Frames memory = Measure(nullptr);
    Frames sqlite;
    {
        auto store = tw::SqlitePrefs::Open(dir);
        if (store) sqlite = Measure(store.get());
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    const bool ok = Report("memory", memory);
    return Report("SQLite", sqlite) && ok ? 0 : 1;
}
