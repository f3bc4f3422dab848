#pragma once
// The whole scene chain from the shipped content on a headless engine: the
// splash with its long-lived objects, then whatever scene a test walks to.
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "MemoryAssets.h"
#include "game/content/GameData.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"
#include "scenes/Scenes.h"

namespace flowtest {

struct ShippedContent {
    tw::FileAssets assets = tw::test::ShippedAssets();
    Content content = Scenes::LoadGameContent(assets);
};

inline const ShippedContent& Shipped() {
    static const ShippedContent shipped;
    return shipped;
}

class FlowFixture : public ::testing::Test {
protected:
    static constexpr int kFps = 60;

    void SetUp() override {
        Scenes::RegisterAll(engine(), Shipped().content);
        engine().LoadSceneNow(Scenes::Splash);
    }
    // The consent panel answered; no ads unless a test asks for them.
    void Consent() {
        Frames(2);
        ASSERT_TRUE(Press(Only("Personal")));
        tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, false);
        tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, false);
    }
    // A scene entered the way the flow enters it: loaded at the end of a frame.
    void Enter(const std::string& scene) {
        engine().LoadScene(scene);
        engine().Step();
        ASSERT_EQ(engine().activeSceneName(), scene);
    }
    // Frames until the active scene is another than `from` (at most `seconds`).
    void RunUntilLeaving(const std::string& from, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps) && engine().activeSceneName() == from; ++i) {
            engine().Step();
        }
    }

    tw::Engine& engine() { return te.engine; }
    void Frames(int n) { engine().RunFrames(n); }
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * kFps + 0.5)); }
    void SetInt(std::string_view key, int v) { tw::PlayerPrefs::SetInt(key, v); }
    int GetInt(std::string_view key, int def = -1) { return tw::PlayerPrefs::GetInt(key, def); }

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
    const Story::StoryInformation& Story(int i) { return Shipped().content.stories.at(static_cast<std::size_t>(i)); }

    tw::test::TestEngine te{1, &Shipped().assets};
};

}  // namespace flowtest
