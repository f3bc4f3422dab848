// The shared loader's bar and percent text, and the tips source.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/TipsOnLoading.h"

#include <set>

using namespace tw;

namespace {

// Checks the loader's number formatting on its own, then runs a whole load and a tip source inside
// a test engine. The load test steps frames until the waiting scene takes over, reading the host's
// text before each step. The tips test loads two scenes that each create a source and looks at
// which one survives.
TEST(SceneLoader, BarAndPercentFollowTheProgress) {
    EXPECT_EQ(SceneLoader::ShownPercent(SceneLoader::Fill(0.0f)), 0);
    EXPECT_FLOAT_EQ(SceneLoader::Fill(0.45f), 0.5f);
    // The expected values fit progress / 0.9 capped at 1, then fill times 99 with the fraction
    // dropped: 0.45 gives a fill of 0.5, and 49.5 shows as 49.
    EXPECT_EQ(SceneLoader::ShownPercent(SceneLoader::Fill(0.45f)), 49);
    EXPECT_FLOAT_EQ(SceneLoader::Fill(0.95f), 1.0f);
    EXPECT_EQ(SceneLoader::ShownPercent(SceneLoader::Fill(0.9f)), 99);
    EXPECT_EQ(SceneLoader::ShownPercent(0.01f), 0);
}

struct Host : Behaviour<Host> {};

TEST(SceneLoader, DrawsIntoTheHostWidgetsUntilTheNextSceneReplacesIt) {
    test::TestEngine t;
    t.engine.RegisterScene("Next", [](Engine& e) { e.CreateObject("InNext"); });
    t.Load("Here", [](Engine& e) {
        auto& host = e.CreateObject("Host");
        host.AddComponent<Host>();
        host.AddComponent<ui::Image>().SetFillAmount(0);
        host.AddComponent<ui::Text>();
    });
    GameObject& host = *t.engine.Find("Host");
    Ref<ui::Image> bar(host.GetComponent<ui::Image>());
    Ref<ui::Text> text(host.GetComponent<ui::Text>());
    host.GetComponent<Host>()->StartRoutine(SceneLoader::LoadAsynchronously("Next", bar, text));
    // No frame has been stepped yet, so StartRoutine must already have run the routine up to its
    // first text.
    EXPECT_EQ(text->text, "0 %");
    std::vector<std::string> seen;
    // The text belongs to the old scene, so it is read only while "Here" is active; 30 frames
    // bound a load that never ends.
    for (int i = 0; i < 30 && t.engine.activeSceneName() == "Here"; ++i) {
        seen.push_back(text->text);
        t.Frames(1);
    }
    EXPECT_EQ(t.engine.activeSceneName(), "Next");
    EXPECT_GT(seen.size(), 2u);
    EXPECT_NE(seen.back(), "0 %");
}

TEST(Tips, RandomTipsComeFromTheListAndASecondSourceRemovesItself) {
    test::TestEngine t(7);
    auto build = [](const std::vector<std::string>& tips) {
        // The tips are captured by value because the scene builder runs after the argument's
        // temporary vector is gone.
        return [tips](Engine& e) { e.CreateObject("TipsOnLoading").AddComponent<TipsOnLoading>().Tips = tips; };
    };
    t.engine.RegisterScene("Later", build({"other"}));
    t.Load("First", build({"a", "b", "c"}));
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) seen.insert(TipsOnLoading::instance()->GetRandomTips());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    t.engine.LoadScene("Later");
    t.Frames(1);
    // Three tips mean the first source is still the instance; the later one would have left a
    // single tip.
    EXPECT_EQ(TipsOnLoading::instance()->Tips.size(), 3u);
}

}  // namespace
