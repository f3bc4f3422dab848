#pragma once
// A level scene built from the shipped content on a headless engine: the
// first scene's long-lived objects, consent given, then a story's level
// scene with whatever selection a test stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedContent.h"
#include "game/content/ContentLoader.h"
#include "game/content/GameData.h"
#include "game/content/GameInventory.h"
#include "game/level/GameController.h"
#include "platform/Damage.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"

namespace leveltest {

using tw::test::Shipped;

class LevelFixture : public tw::test::ShippedGameTest {
protected:
    void SetUp() override {
        // The menu scene is still a placeholder: this one holds the weapon
        // catalogue that sniper-mode set-up reads once the menu has ended.
        engine().RegisterScene("WeaponCatalogue", [](tw::Engine& e) {
            e.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation =
                Shipped().content.weapons;
        });
        StartAtSplash();
        ASSERT_NO_FATAL_FAILURE(AnswerConsent());
        Frames(1);
        // No ad unless a test asks for one: an interstitial would suspend play.
        NoAds();
        // The phone's layout: tests press the HUD's on-screen buttons.
        SetInt("TwOnScreenControls", 1);
    }

    // --- selection and entering the level ---
    // What the story and level buttons and the play button store.
    void Select(int story, int level) {
        SetInt("LastStoryIndex", story);
        SetInt(std::to_string(story) + "LastLevelIndex", level);
        SetInt("LevelToPlay", level + 1);
    }
    void LoadWeaponCatalogue() { ASSERT_TRUE(engine().LoadSceneNow("WeaponCatalogue")); }
    void EnterLevel(const std::string& scene = "Story1") {
        ASSERT_NO_FATAL_FAILURE(Enter(scene));  // the load happens at the end of its frame
        engine().Step();                        // Start, then the first frame of play
    }
    // Runs frames until a scene load started earlier has finished.
    void FinishLoad(int loadsBefore) {
        for (int i = 0; i < 600 && engine().sceneLoadCount() == loadsBefore; ++i) engine().Step();
        ASSERT_GT(engine().sceneLoadCount(), loadsBefore);
        engine().Step();
    }

    // --- the scene ---
    // A button of one screen, e.g. Button("gamePauseScreen", "GoToMenu").
    tw::GameObject& Button(std::string_view screen, std::string_view operation) {
        return Only(screen).Child(operation);
    }

    GameController& Gc() { return Only("GameController").Get<GameController>(); }
    tw::GameObject& PlayerPart(const char* part) { return Only(tw::kPlayerObject).Child(part); }
    tw::WeaponManager& Weapons() { return PlayerPart(tw::kFpsWeapons).Get<tw::WeaponManager>(); }
    tw::FpsPlayer& Character() { return PlayerPart(tw::kFpsPlayer).Get<tw::FpsPlayer>(); }
    tw::GameObject& LevelObject(int child) { return Only("AllLevels").GetChild(child); }
    const Level::LevelInformation& Record(int story, int level) {
        return GameData::instance()->allStoryInformation.at(static_cast<std::size_t>(story))
            .allLevelInformation.at(static_cast<std::size_t>(level));
    }

    // --- enemies ---
    int EnemyCount() { return static_cast<int>(tw::npc::ListEnemies().size()); }
    tw::npc::Enemy& Enemy(int i) { return *tw::npc::EnemyObject(i)->GetComponent<tw::npc::Enemy>(); }
    // Enemies that fire but never hurt, for tests not about being shot.
    void Pacify() {
        for (int i = 0; i < EnemyCount(); ++i) {
            tw::npc::EnemyTuning t = Enemy(i).tuning();
            t.damage = 0;
            Enemy(i).SetTuning(t);
        }
    }
    // A kill through the NPC kit's damage path, without aiming.
    void Kill(int i, const std::string& hitBox = "Spine", const std::string& killBy = tw::kKillByPlayer,
              float distance = 20.0f) {
        auto* target = tw::npc::EnemyObject(i)->GetComponent<tw::Damageable>();
        ASSERT_NE(target, nullptr);
        target->ApplyDamage(tw::DamageInfo{10000.0f, hitBox, distance, killBy, {}});
    }
    void KillAll() {
        for (int i = 0; i < Gc().totalEnemy(); ++i) Kill(i);
    }
    // The player's own shot: the view onto the hit box, one trigger pull,
    // then half a second for the spread to settle.
    tw::ShotResult Shoot(int i, std::string_view hitBox = tw::kHeadHitBox) {
        auto point = tw::npc::HitBoxPoint(i, hitBox);
        if (!point) {
            ADD_FAILURE() << "enemy " << i << " has no " << hitBox;
            return {};
        }
        PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>().AimAt(*point);
        tw::ShotResult r = Weapons().Fire();
        Frames(30);
        return r;
    }
};

}  // namespace leveltest
