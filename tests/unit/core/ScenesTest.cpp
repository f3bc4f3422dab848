// Scene loading (synchronous, asynchronous, unknown names), surviving
// objects, and the two singleton flavours.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Singleton.h"

using namespace tw;

namespace {

// Checks how scenes replace one another and what survives. The fixture registers scenes A and B,
// each making a Keeper and a PerScene whose value tells its origin (1 for A, 2 for B), and loads A
// at once. Both components register themselves in Awake; the tests then request B and step frames
// before reading the static instances.
struct Keeper : Behaviour<Keeper> {
    int value = 0;
    void Awake() override { PersistentSingleton<Keeper>::Register(*this); }
};

struct PerScene : Behaviour<PerScene> {
    int value = 0;
    bool registered = false;
    void Awake() override { registered = SceneSingleton<PerScene>::Register(*this); }
};

struct ScenesTest : ::testing::Test {
    void SetUp() override {
        t.engine.RegisterScene("A", [](Engine& e) {
            e.CreateObject("InA");
            e.CreateObject("Keeper").AddComponent<Keeper>().value = 1;
            e.CreateObject("PerScene").AddComponent<PerScene>().value = 1;
        });
        t.engine.RegisterScene("B", [](Engine& e) {
            e.CreateObject("InB");
            e.CreateObject("Keeper").AddComponent<Keeper>().value = 2;
            e.CreateObject("PerScene").AddComponent<PerScene>().value = 2;
        });
        t.engine.LoadSceneNow("A");
    }
    test::TestEngine t;
};

TEST_F(ScenesTest, SynchronousLoadHappensAtTheEndOfTheFrame) {
    t.engine.LoadScene("B");
    EXPECT_EQ(t.engine.activeSceneName(), "A");
    EXPECT_NE(t.engine.Find("InA"), nullptr);
    t.Frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "B");
    EXPECT_EQ(t.engine.Find("InA"), nullptr);
    EXPECT_NE(t.engine.Find("InB"), nullptr);
}

TEST_F(ScenesTest, PersistentSingletonSurvivesAndALaterCopyRemovesItself) {
    t.engine.LoadScene("B");
    // The load takes the first frame; by the end of the second, B's own Keeper must be gone.
    t.Frames(2);
    Keeper* k = PersistentSingleton<Keeper>::instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->value, 1);
    EXPECT_EQ(t.engine.FindAll("Keeper").size(), 1u);
}

TEST_F(ScenesTest, SceneSingletonHandsOverToTheNextScenesObject) {
    EXPECT_EQ(SceneSingleton<PerScene>::instance()->value, 1);
    t.engine.LoadScene("B");
    t.Frames(1);
    PerScene* p = SceneSingleton<PerScene>::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 2);
    // B's object must get the slot although A's object held it before.
    EXPECT_TRUE(p->registered);
}

TEST_F(ScenesTest, AsyncLoadReportsProgressThenActivates) {
    auto op = t.engine.LoadSceneAsync("B");
    // Starts below 0 so that a first progress of 0 passes.
    float last = -1;
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failed check instead of a
    // hang.
    while (!op->isDone && frames < 100) {
        EXPECT_LE(op->progress, 0.9f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
        EXPECT_EQ(t.engine.activeSceneName(), "A");
        t.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_GT(frames, 2);
    EXPECT_EQ(t.engine.activeSceneName(), "B");
}

// Each call logs one error, hence the count of 2. The asynchronous one still returns an operation,
// which stays unfinished.
TEST_F(ScenesTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
    LogCapture log;
    t.engine.LoadScene("Nowhere");
    auto op = t.engine.LoadSceneAsync("Nowhere");
    t.Frames(20);
    EXPECT_EQ(t.engine.activeSceneName(), "A");
    EXPECT_NE(t.engine.Find("InA"), nullptr);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("scene \"Nowhere\" is not in the build"));
}

TEST(EngineSlots, StaticStateStartsCleanWithEveryEngine) {
    {
        // The inner scope destroys this engine before the second is made, so its Keeper must no
        // longer be reachable through the static instance.
        test::TestEngine first;
        first.Load("A", [](Engine& e) { e.CreateObject("Keeper").AddComponent<Keeper>().value = 5; });
        EXPECT_EQ(PersistentSingleton<Keeper>::instance()->value, 5);
    }
    test::TestEngine second;
    EXPECT_EQ(PersistentSingleton<Keeper>::instance(), nullptr);
}

}  // namespace
