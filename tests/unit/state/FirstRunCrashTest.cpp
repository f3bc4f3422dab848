// The first-run set against a crash at every write of the durable store: a
// forked child seeds a fresh store and is killed at its Nth file write, sync
// or truncate (whole or torn); the store it leaves holds all of the set or
// none of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CrashVfs.h"
#include "TempDir.h"
#include "engine/store/SqlitePrefs.h"
#include "game/state/CreatePlayerPrefab.h"
#include "game/state/StaticKey.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using tw::test::TempDir;

// Runs the first start in a child killed at file operation `killAt`; true
// when the child got to the end instead.
bool SeedUntilKilled(const std::filesystem::path& dir, int killAt, bool torn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        tw::Log::SetStderr(false);
        tw::test::CrashVfs::Install(killAt, torn);
        auto prefs = tw::SqlitePrefs::Open(dir);
        if (!prefs) ::_exit(3);
        {
            tw::Engine engine({.prefs = prefs.get()});
            CreatePlayerPrefab::RunFirstRunStep();
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL) << "kill point " << killAt;
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kill point " << killAt;
    return true;
}

TEST(FirstRunCrash, AKillAtAnyWriteLeavesAllOfTheSetOrNone) {
    const std::vector<std::string_view> set = {
        StaticKey::GameFirstRun, StaticKey::Cash, StaticKey::Medal, StaticKey::Star, StaticKey::Grenade,
        StaticKey::Armor, StaticKey::TotalEnemyKillShot, StaticKey::TotalEnemyKillHeadShot,
        StaticKey::ShotAccuracy, StaticKey::LongestShot, StaticKey::GamePlayTime, "ItemBuyStatus0",
        StaticKey::RFPSPrimaryWeapon, StaticKey::RFPSSecondaryWeapon};
    for (bool torn : {false, true}) {
        int killed = 0, seeded = 0;
        bool finished = false;
        for (int killAt = 1; !finished && killAt < 400; ++killAt) {
            TempDir dir;
            finished = SeedUntilKilled(dir.path(), killAt, torn);
            killed += finished ? 0 : 1;

            tw::LogCapture log;
            auto prefs = tw::SqlitePrefs::Open(dir.path());
            ASSERT_TRUE(prefs) << "kill point " << killAt;
            EXPECT_FALSE(log.Contains("damaged")) << "kill point " << killAt;
            int present = 0;
            for (std::string_view key : set) present += prefs->GetInt(key, -7) != -7 || prefs->GetFloat(key, -7) != -7;
            EXPECT_TRUE(present == 0 || present == static_cast<int>(set.size()))
                << "kill point " << killAt << (torn ? " (torn)" : "") << ": " << present << " of " << set.size();
            if (present != 0) {
                ++seeded;
                EXPECT_EQ(prefs->GetInt(StaticKey::Cash, 0), 500);
                EXPECT_EQ(prefs->GetInt(StaticKey::RFPSSecondaryWeapon, 0), -1);
            }
        }
        EXPECT_TRUE(finished) << "the first start never finished";
        EXPECT_GT(killed, 3) << "too few kill points to mean anything";
        EXPECT_GE(seeded, 1);  // the finished run, at least
    }
}

}  // namespace
