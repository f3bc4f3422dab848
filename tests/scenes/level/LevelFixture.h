#pragma once
// A level scene built from the shipped content on a headless engine: the
// first scene's long-lived objects, consent given, then a story's level
// scene with whatever selection a test stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryAssets.h"
#include "game/content/ContentLoader.h"
#include "game/content/GameData.h"
#include "game/content/GameInventory.h"
#include "game/level/GameController.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Damage.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"
#include "scenes/Scenes.h"
#include "TestEngine.h"

namespace leveltest {

struct ShippedContent {
    tw::FileAssets assets = tw::test::ShippedAssets();
    Content content = Scenes::LoadGameContent(assets);
};

// Read-only, so one load serves every test of the program.
inline const ShippedContent& Shipped() {
    static const ShippedContent shipped;
    return shipped;
}

class LevelFixture : public ::testing::Test {
protected:
    static constexpr int kFps = 60;

    void SetUp() override {
        Scenes::RegisterAll(engine(), Shipped().content);
        // The menu scene is still a placeholder: this one holds the weapon
        // catalogue that sniper-mode set-up reads once the menu has ended.
        engine().RegisterScene("WeaponCatalogue", [](tw::Engine& e) {
            e.CreateObject("GameInventory").AddComponent<GameInventory>().allInventoryInformation =
                Shipped().content.weapons;
        });
        engine().LoadSceneNow(Scenes::Splash);
        Frames(2);  // the first-run writer and the consent panel
        ASSERT_TRUE(Press(Only("Personal")));
        Frames(1);
        // No ad unless a test asks for one: an interstitial would suspend play.
        tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, false);
        tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, false);
    }

    tw::Engine& engine() { return te.engine; }
    void Frames(int n) { engine().RunFrames(n); }
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * kFps + 0.5)); }

    // --- selection and entering the level ---
    void SetInt(std::string_view key, int v) { tw::PlayerPrefs::SetInt(key, v); }
    void SetFloat(std::string_view key, float v) { tw::PlayerPrefs::SetFloat(key, v); }
    int GetInt(std::string_view key, int def = -1) { return tw::PlayerPrefs::GetInt(key, def); }
    float GetFloat(std::string_view key, float def = -1) { return tw::PlayerPrefs::GetFloat(key, def); }

    // What the story and level buttons and the play button store.
    void Select(int story, int level) {
        SetInt("LastStoryIndex", story);
        SetInt(std::to_string(story) + "LastLevelIndex", level);
        SetInt("LevelToPlay", level + 1);
    }
    void LoadWeaponCatalogue() { ASSERT_TRUE(engine().LoadSceneNow("WeaponCatalogue")); }
    void EnterLevel(const std::string& scene = "Story1") {
        engine().LoadScene(scene);
        engine().Step();  // the load happens at the end of this frame
        ASSERT_EQ(engine().activeSceneName(), scene);
        engine().Step();  // Start, then the first frame of play
    }
    // Runs frames until a scene load started earlier has finished.
    void FinishLoad(int loadsBefore) {
        for (int i = 0; i < 600 && engine().sceneLoadCount() == loadsBefore; ++i) engine().Step();
        ASSERT_GT(engine().sceneLoadCount(), loadsBefore);
        engine().Step();
    }

    // --- the scene ---
    // The one object bearing `name`, active or not.
    tw::GameObject& Only(std::string_view name) {
        auto all = engine().FindAll(name);
        if (all.size() != 1) {
            ADD_FAILURE() << all.size() << " objects named " << name;
            throw tw::MissingObject(std::string(name));
        }
        return *all.front();
    }
    bool Active(std::string_view name) { return Only(name).activeInHierarchy(); }
    std::string Text(std::string_view name) { return Only(name).Get<tw::ui::Text>().text; }
    bool Press(tw::GameObject& button) { return button.Get<tw::ui::Button>().Press(); }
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

    tw::test::TestEngine te{1, &Shipped().assets};
};

}  // namespace leveltest
