/*
 * Builds one "Level" scene in a real engine and hands tests short ways to reach into it. Build
 * registers and loads the scene, whose callback fills the player, enemy and level pointers; the
 * accessors go through those pointers, so Build has to come first. Shots and blasts end up in the
 * fake enemy's hit list, and a death ends up in the fake level's counters, which is where tests
 * read the results.
 */
#pragma once
// A small level for the player kit: ground, the character with an 11-slot
// weapon list, a target character with "NeckHead" and "Spine" boxes, and
// an optional fake level controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/PlayerKit.h"

namespace playertest {

struct Hit {
    float amount;
    std::string hitBox;
    float distance;
    std::string killBy;
};

class FakeEnemy final : public tw::Behaviour<FakeEnemy>, public tw::Damageable {
public:
    float health = 100;
    std::vector<Hit> hits;
    // The hit is recorded whatever the health is, so hits that land after death still show up in
    // the list.
    void ApplyDamage(const tw::DamageInfo& i) override {
        hits.push_back({i.amount, i.hitBoxName, i.distance, i.killBy});
        health -= i.amount;
    }
    using Damageable::ApplyDamage;
    bool isDead() const override { return health <= 0; }
};

class FakeLevel final : public tw::Behaviour<FakeLevel>, public tw::LevelEvents {
public:
    bool videoAvailable = false;
    bool failThrows = false;
    int failed = 0, offers = 0;
    void NPCDie(const std::string&, float, const std::string&) override {}
    void LevelFaild() override {
        // Counted before the throw, so a test can tell that the call was made even when it fails.
        ++failed;
        if (failThrows) throw std::runtime_error("no fail screen");
    }
    void ShowFailRewardedScreen() override { ++offers; }
    bool CheckRewardedVideoAvaliable() override { return videoAvailable; }
};

inline std::vector<tw::WeaponStats> KitSlots() {
    std::vector<tw::WeaponStats> slots(11);
    for (int i = 0; i < 10; ++i) {
        slots[static_cast<std::size_t>(i)] = {"Gun" + std::to_string(i), tw::WeaponKind::Rifle, 20, 5, 10, 1.5f, 200};
    }
    // Replaces the rifle the loop put in slot 3. The magnification of 4 narrows the 60 degree view
    // to 15.
    slots[3] = {"Scout", tw::WeaponKind::Sniper, 60, 1, 5, 2.0f, 400, 4.0f};
    slots[10] = {"Grenade", tw::WeaponKind::Grenade, 100, 1, 1, 0, 15, 1, 2.0f, 5.0f};
    return slots;
}

class PlayerFixture : public ::testing::Test {
protected:
    // Declared before the engine, which is given its address, so it is destroyed after the engine.
    tw::MemoryPrefs prefs;
    tw::Engine engine{{.prefs = &prefs, .seed = 7}};
    tw::GameObject* player = nullptr;
    tw::GameObject* enemy = nullptr;
    FakeLevel* level = nullptr;
    // Read inside the scene callback, so a change only counts when made before Build.
    bool withLevel = true;

    tw::BoxCollider& Box(tw::GameObject& o, tw::Vec3 size, tw::Layer layer) {
        auto& b = o.AddComponent<tw::BoxCollider>();
        b.size = size;
        b.layer = layer;
        return b;
    }

    // Enemy standing on the ground `z` metres ahead of the player.
    tw::GameObject& AddEnemy(const char* name, float z) {
        auto& e = engine.CreateObject(name);
        e.transform().localPosition = {0, 0, z};
        e.AddComponent<FakeEnemy>();
        // The boxes sit on child objects while FakeEnemy sits on the parent. The head spans 1.55
        // to 1.85 m and the spine 0.7 to 1.5 m, so they don't overlap.
        auto& head = engine.CreateObject("NeckHead", &e);
        head.transform().localPosition = {0, 1.7f, 0};
        Box(head, {0.3f, 0.3f, 0.3f}, tw::Layer::HitBox);
        auto& spine = engine.CreateObject("Spine", &e);
        spine.transform().localPosition = {0, 1.1f, 0};
        Box(spine, {0.5f, 0.8f, 0.3f}, tw::Layer::HitBox);
        return e;
    }

    void Build() {
        engine.RegisterScene("Level", [this](tw::Engine& e) {
            auto& ground = e.CreateObject("Ground");
            // The box is 1 m thick, so its top face lies at y = 0.
            ground.transform().localPosition = {0, -0.5f, 0};
            Box(ground, {200, 1, 200}, tw::Layer::Level);
            if (withLevel) level = &e.CreateObject("GameController").AddComponent<FakeLevel>();
            player = &tw::BuildPlayer(e, KitSlots());
            player->transform().localPosition = {0, 0.9f, 0};
            enemy = &AddEnemy("Enemy", 20);
            Arm(2, 30);
            weapons().firstWeaponIndex = 2;
        });
        engine.LoadSceneNow("Level");
    }

    // Sets the reserve only; the rounds in the magazine are bulletsLeft. For the grenade slot this
    // number is the count of grenades to throw.
    void Arm(int slot, int reserve) {
        auto& w = weapons().weapon(slot);
        w.owned = true;
        w.ammo = reserve;
    }

    tw::WeaponManager& weapons() { return player->Child("FPS Weapons").Get<tw::WeaponManager>(); }
    tw::PlayerLook& look() { return player->Child("FPS Camera").Get<tw::PlayerLook>(); }
    tw::FpsPlayer& fps() { return player->Child("FPS Player").Get<tw::FpsPlayer>(); }
    FakeEnemy& target() { return enemy->Get<FakeEnemy>(); }

    void AimAt(tw::GameObject& o, const char* box) {
        look().AimAt(o.Child(box).transform().position());
    }
};

}  // namespace playertest
