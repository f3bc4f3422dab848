#pragma once
// A small arena for enemy tests: a stand-in player that counts the hits it
// takes, a stand-in level that records death reports, and helpers to place
// enemies and walls.
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Damage.h"
#include "platform/NpcKit.h"
#include "platform/Physics.h"
#include "platform/player/LevelEvents.h"

namespace tw::npc::test {

// Cannot die, so a long fight keeps adding to both totals.
class FakePlayer final : public Behaviour<FakePlayer>, public Damageable {
public:
    // Overriding this overload hides the others of the same name, so the using line below brings
    // them back.
    void ApplyDamage(const DamageInfo& info) override {
        ++hits;
        damage += info.amount;
    }
    using Damageable::ApplyDamage;
    bool isDead() const override { return false; }
    int hits = 0;
    float damage = 0.0f;
};

// The field order matters: NPCDie and the tests fill it by position.
struct Report {
    std::string hitBody;
    float distance;
    std::string killBy;
};

class FakeLevel final : public Behaviour<FakeLevel>, public LevelEvents {
public:
    void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override {
        reports.push_back({hitBody, maximumDistance, killBy});
    }
    void LevelFaild() override {}
    void ShowFailRewardedScreen() override {}
    bool CheckRewardedVideoAvaliable() override { return false; }
    std::vector<Report> reports;
};

// A standing guard at the origin facing +Z, quick to react.
inline EnemyProfile Guard() {
    EnemyProfile s = RiflemanProfile();
    s.name = "Guard";
    s.patrolRadius = 0.0f;
    s.reactionTime = 0.5f;
    return s;
}

struct Arena {
    explicit Arena(std::uint64_t seed = 1, bool withLevel = true) : t(seed) {
        t.Load("Arena", [withLevel](Engine& e) {
            if (withLevel) e.CreateObject("GameController").AddComponent<FakeLevel>();
        });
    }

    // The player's body at `feet`, its eyes 1.6 m up.
    FakePlayer& AddPlayer(const Vec3& feet) {
        // The root stays at the origin, which makes the children's local positions world positions
        // too. Feet at {0, 0, 20} put the body at height 1.0 and the eye at 1.6.
        GameObject& root = t.engine.CreateObject("Player");
        GameObject& body = t.engine.CreateObject("FPS Player", &root);
        body.transform().localPosition = feet + Vec3{0, 1.0f, 0};
        GameObject& eye = t.engine.CreateObject("FPS Camera", &root);
        eye.transform().localPosition = feet + Vec3{0, 1.6f, 0};
        return body.AddComponent<FakePlayer>();
    }

    // Builds a new template on each call, so enemies added with the same profile do not share one.
    GameObject& AddEnemy(const EnemyProfile& profile, const Vec3& at = {}, const Quat& facing = {},
                         const EnemyTuning& tuning = {}) {
        GameObject& templ = BuildEnemyTemplate(profile);
        return SpawnEnemy(templ, at, facing, tuning);
    }

    // The position is the middle of the box: a wall 3 m high that stands on the floor needs a
    // centre at height 1.5.
    void AddWall(const Vec3& center, const Vec3& size) {
        auto& box = t.engine.CreateObject("Wall").AddComponent<BoxCollider>();
        box.transform().localPosition = center;
        box.size = size;
        box.layer = Layer::Level;
    }

    // Needs an arena made with a level whose object still has this name, as the found pointer is
    // used unchecked.
    FakeLevel& level() { return t.engine.Find("GameController")->Get<FakeLevel>(); }

    tw::test::TestEngine t;
};

// Both helpers expect an object that carries the component, such as one returned by AddEnemy.
inline Enemy& EnemyOf(GameObject& o) { return o.Get<Enemy>(); }
inline Damageable& BodyOf(GameObject& o) { return o.Get<Damageable>(); }

}  // namespace tw::npc::test
