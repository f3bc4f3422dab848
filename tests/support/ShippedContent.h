#pragma once
// The shipped content, loaded once per test program, and the base of the
// scene fixtures that play it on a headless engine: the scene chain
// registered, the splash loaded, and the look-ups every scene test makes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "MemoryAssets.h"
#include "TestEngine.h"
#include "engine/app/FileAssets.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"
#include "scenes/Scenes.h"

namespace tw::test {

struct ShippedContent {
    FileAssets assets = ShippedAssets();
    Content content = Scenes::LoadGameContent(assets);
};

// Read-only, so one load serves every test of the program.
inline const ShippedContent& Shipped() {
    static const ShippedContent shipped;
    return shipped;
}

class ShippedGameTest : public ::testing::Test {
protected:
    static constexpr int kFps = 60;

    // Every scene of the shipped content registered, then the splash with
    // its long-lived objects.
    void StartAtSplash() {
        Scenes::RegisterAll(engine(), Shipped().content);
        engine().LoadSceneNow(Scenes::Splash);
    }
    // The first-run writer and the consent panel, answered "Personal".
    void AnswerConsent() {
        Frames(2);
        ASSERT_TRUE(Press(Only("Personal")));
    }
    // No ad unless a test asks for one: an ad suspends the frames.
    void NoAds() {
        ads::control::ForceFill(ads::AdKind::Interstitial, false);
        ads::control::ForceFill(ads::AdKind::Rewarded, false);
    }
    // A scene entered the way the flow enters it: loaded at the end of a frame.
    void Enter(const std::string& scene) {
        engine().LoadScene(scene);
        engine().Step();
        ASSERT_EQ(engine().activeSceneName(), scene);
    }

    Engine& engine() { return te.engine; }
    void Frames(int n) { engine().RunFrames(n); }
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * kFps + 0.5)); }
    void SetInt(std::string_view key, int v) { PlayerPrefs::SetInt(key, v); }
    void SetFloat(std::string_view key, float v) { PlayerPrefs::SetFloat(key, v); }
    int GetInt(std::string_view key, int def = -1) { return PlayerPrefs::GetInt(key, def); }
    float GetFloat(std::string_view key, float def = -1) { return PlayerPrefs::GetFloat(key, def); }

    // The one object bearing `name`, active or not.
    GameObject& Only(std::string_view name) {
        auto all = engine().FindAll(name);
        if (all.size() != 1) {
            ADD_FAILURE() << all.size() << " objects named " << name;
            throw MissingObject(std::string(name));
        }
        return *all.front();
    }
    bool Active(std::string_view name) { return Only(name).activeInHierarchy(); }
    std::string Text(std::string_view name) { return Only(name).Get<ui::Text>().text; }
    bool Press(GameObject& button) { return button.Get<ui::Button>().Press(); }

    TestEngine te{1, &Shipped().assets};
};

}  // namespace tw::test
