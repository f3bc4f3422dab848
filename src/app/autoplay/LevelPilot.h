#pragma once
// The bot's hands and eyes inside a level. It plays through the player
// kit's own inputs (look, move, fire, reload, scope, weapon, grenade) with
// a person's limits: it reacts no sooner than a quarter second after an
// enemy comes into view, turns at most 180 degrees a second, and its aim
// wanders off the mark and settles while it holds still.
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "app/autoplay/NavGrid.h"
#include "app/autoplay/Perception.h"
#include "platform/Ref.h"

namespace tw {
class Engine;
class FpsPlayer;
class GameObject;
class PlayerLook;
class WeaponManager;
}  // namespace tw

namespace tw::autoplay {

struct ShotCount {
    int fired = 0;
    int hits = 0;  // shots that struck an enemy's hit box
};

class LevelPilot {
public:
    // `player` is the kit's "Player" root, `level` the shown level object.
    LevelPilot(Engine& engine, GameObject& player, const GameObject& level, bool sniperMode, std::uint64_t seed);

    // One frame of play, before the engine steps it.
    void Tick();
    const ShotCount& shots() const { return shots_; }

    static constexpr float kMaxTurnRate = 180.0f;     // degrees per second
    static constexpr float kMinReaction = 0.25f;      // seconds

private:
    struct Memory {
        double firstSeen = 0;
        double lastSeen = 0;
        float reaction = kMinReaction;
        Vec3 position;
    };

    void Perceive();
    void Engage(const SeenEnemy& target, float dt);
    void Roam(float dt);
    void TurnToward(float pitch, float yaw, float dt);
    void ChooseWeapon(float distance);
    bool MaybeThrowGrenade(const SeenEnemy& target);
    std::optional<Vec3> Lead() const;

    Engine& engine_;
    Ref<GameObject> player_;
    PlayerLook* look_ = nullptr;
    WeaponManager* weapons_ = nullptr;
    FpsPlayer* body_ = nullptr;
    NavGrid grid_;
    bool sniperMode_;
    std::mt19937 rng_;

    Sight sight_;
    double nextLook_ = 0;
    std::map<int, Memory> memory_;
    std::optional<int> target_;
    float errPitch_ = 0, errYaw_ = 0;  // degrees off the mark
    double lastEngaged_ = -100;
    double nextGrenade_ = 0;
    std::vector<Vec3> path_;
    std::optional<Vec3> goal_;
    double replanAt_ = 0;
    Vec3 lastPos_;
    double stuckSince_ = 0;
    float lastHp_ = 0;
    std::optional<Vec3> hurtFrom_;
    double hurtAt_ = 0;
    double exploreUntil_ = 0;
    std::vector<std::pair<int, int>> visited_;
    ShotCount shots_;
};

}  // namespace tw::autoplay
