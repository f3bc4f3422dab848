// The level's payout against a killed process: a forked child plays story
// 0's third level to its end on the SQLite store and is killed in the
// middle of the payout, or just after it is committed. The store it leaves
// holds none of the payout or all of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "ShippedContent.h"
#include "TempDir.h"
#include "engine/store/SqlitePrefs.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Damage.h"
#include "platform/NpcKit.h"
#include "scenes/Scenes.h"

namespace {

using tw::test::Shipped;

// The real store, killing the process at the write of `key`, or (no key)
// as the commit of the batch that pays the cash returns.
class KillingPrefs final : public tw::Prefs {
public:
    KillingPrefs(tw::Prefs& store, std::string key) : store_(store), key_(std::move(key)) {}
    bool armed = false;

    int GetInt(std::string_view k, int d) const override { return store_.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return store_.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return store_.GetString(k, d); }
    bool SetInt(std::string_view k, int v) override { return Due(k), store_.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return Due(k), store_.SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return Due(k), store_.SetString(k, v); }
    bool SetAll(const std::vector<tw::PrefEntry>& entries) override { return store_.SetAll(entries); }
    void BeginBatch() override { store_.BeginBatch(); }
    bool EndBatch() override {
        const bool ok = store_.EndBatch();
        if (paying_ && key_.empty()) ::raise(SIGKILL);
        return ok;
    }
    void RequestSync() override { store_.RequestSync(); }
    std::vector<tw::PrefEntry> All() const override { return store_.All(); }

private:
    void Due(std::string_view k) {
        if (armed && k == key_) ::raise(SIGKILL);
        paying_ = paying_ || (armed && k == "Cash");
    }
    tw::Prefs& store_;
    std::string key_;
    bool paying_ = false;
};

// Plays the level in a child until it is killed; its exit status.
int PlayUntilKilled(const std::filesystem::path& dir, const std::string& killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        tw::Log::SetStderr(false);
        auto store = tw::SqlitePrefs::Open(dir);
        if (!store) ::_exit(3);
        KillingPrefs prefs(*store, killAt);
        tw::Engine engine({.prefs = &prefs, .assets = &Shipped().assets, .seed = 1});
        Scenes::RegisterAll(engine, Shipped().content);
        engine.LoadSceneNow(Scenes::Splash);
        engine.RunFrames(2);
        tw::GameObject* consent = engine.Find("Personal");
        if (!consent || !consent->Get<tw::ui::Button>().Press()) ::_exit(4);
        engine.RunFrames(1);
        tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, false);
        tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, false);
        prefs.SetInt("LastStoryIndex", 0);
        prefs.SetInt("0LastLevelIndex", 2);
        prefs.SetInt("LevelToPlay", 3);
        engine.LoadScene("Story1");
        engine.RunFrames(2);
        const int enemies = static_cast<int>(tw::npc::ListEnemies().size());
        if (enemies != 5) ::_exit(5);
        prefs.armed = true;
        for (int i = 0; i < enemies; ++i) {
            tw::npc::EnemyObject(i)->GetComponent<tw::Damageable>()->ApplyDamage(
                tw::DamageInfo{10000.0f, "Spine", 20.0f, tw::kKillByPlayer, {}});
        }
        engine.RunFrames(3 * 60);
        ::_exit(0);  // never killed: the payout did not happen
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(PayoutCrash, AKilledPayoutIsOnDiskWholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* killAt;  // empty: as the payout's commit returns
        bool kept;
    };
    for (const Case& c : {Case{"killed at the cash write", "Cash", false},
                          Case{"killed at the stars write", "Star", false},
                          Case{"killed as the commit returns", "", true}}) {
        SCOPED_TRACE(c.name);
        tw::test::TempDir dir;
        ASSERT_EQ(PlayUntilKilled(dir.path(), c.killAt), -SIGKILL);

        auto store = tw::SqlitePrefs::Open(dir.path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("LevelKillShot", 0), 5);  // written at each kill, before the end
        EXPECT_EQ(store->GetInt("0StoryLevelCompleted", -1), c.kept ? 3 : -1);
        EXPECT_EQ(store->GetInt("TotalEnemyKillShot", -1), c.kept ? 5 : 0);
        EXPECT_EQ(store->GetInt("0StoryLevelStars2", -1) > 0, c.kept);
        EXPECT_EQ(store->GetInt("Cash", 0) > 500, c.kept);
        EXPECT_EQ(store->GetInt("Star", 0) > 0, c.kept);
    }
}

}  // namespace
