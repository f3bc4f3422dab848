// The tween package and the presentation components, on a bare engine.
#include <gtest/gtest.h>

#include <cmath>

#include "TestEngine.h"
#include "game/flow/effects/ActiveInactive.h"
#include "game/flow/effects/EnableAfterSec.h"
#include "game/flow/effects/Rotate.h"
#include "game/flow/effects/RotateThis.h"
#include "game/flow/effects/Shine.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/Ui.h"

using namespace tw;

namespace {

GameObject& Make(test::TestEngine& t, const std::function<void(Engine&)>& build, const char* name) {
    t.Load("S", build);
    return *t.engine.Find(name);
}

TEST(Tween, MovesOneCoordinateLinearlyAfterItsDelayAndCallsBackOnce) {
    test::TestEngine t;
    GameObject& o = Make(t, [](Engine& e) { e.CreateObject("O").transform().localPosition = {2, 5, 0}; }, "O");
    int done = 0;
    tween::MoveLocal(o, {.axis = tween::Axis::X, .to = 12, .duration = 1, .delay = 0.5f, .onComplete = [&] { ++done; }});
    t.Seconds(0.5);
    EXPECT_NEAR(o.transform().localPosition.x, 2, 0.2f);
    t.Seconds(0.5);
    EXPECT_NEAR(o.transform().localPosition.x, 7, 0.2f);  // half way, linear
    EXPECT_FLOAT_EQ(o.transform().localPosition.y, 5);
    t.Seconds(0.6);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 12);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tween::Running(o), 0);
    // Paused, nothing moves.
    tween::MoveLocal(o, {.axis = tween::Axis::X, .to = 0, .duration = 1});
    t.engine.SetTimeScale(0);
    t.Seconds(2);
    EXPECT_FLOAT_EQ(o.transform().localPosition.x, 12);
}

TEST(Shine, WithNoDelayAndOneSecondSweepsItRunsFromMinusOffsetToOffsetWithoutPause) {
    test::TestEngine t;
    GameObject& strip = Make(
        t,
        [](Engine& e) {
            auto& logo = e.CreateObject("Logo");
            auto& s = e.CreateObject("Strip", &logo);
            auto& shine = logo.AddComponent<Shine>();
            shine._shine = s;
            shine._offset = 100;
        },
        "Logo/Strip");
    t.Seconds(1.05);  // the first sweep, from where the scene put the strip
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        t.Frames(1);
        lowest = std::min(lowest, strip.transform().localPosition.x);
        highest = std::max(highest, strip.transform().localPosition.x);
    }
    EXPECT_LT(lowest, -90);
    EXPECT_GT(highest, 90);
    // Moving every frame but the one where it jumps back.
    int still = 0;
    float last = strip.transform().localPosition.x;
    for (int i = 0; i < 120; ++i) {
        t.Frames(1);
        if (strip.transform().localPosition.x == last) ++still;
        last = strip.transform().localPosition.x;
    }
    EXPECT_LE(still, 4);
}

TEST(EnableAfterSec, LocksTheButtonForItsTimeThenForGoodAndWaitsWhilePaused) {
    for (float lock : {2.0f, 0.0f}) {
        SCOPED_TRACE(lock);
        test::TestEngine t;
        GameObject& o = Make(
            t,
            [lock](Engine& e) {
                auto& b = e.CreateObject("B");
                b.AddComponent<ui::Button>();
                b.AddComponent<EnableAfterSec>().time = lock;
            },
            "B");
        auto& button = o.Get<ui::Button>();
        t.Frames(1);
        EXPECT_EQ(button.interactable, lock == 0);
        if (lock == 0) continue;
        t.engine.SetTimeScale(0);
        t.Seconds(5);
        EXPECT_FALSE(button.interactable);
        t.engine.SetTimeScale(1);
        t.Seconds(1.9);
        EXPECT_FALSE(button.interactable);
        t.Seconds(0.2);
        EXPECT_TRUE(button.interactable);
        button.interactable = false;
        t.Frames(1);
        EXPECT_TRUE(button.interactable);
    }
}

// A 200 x 100 button on a 400 x 300 canvas, locked by EnableAfterSec, as a
// card's NEXT would be; clicks reach it through the pointer, as the window
// hands them over in the frame's input phase (before new components start).
class EnableAfterSecClick : public ::testing::Test {
protected:
    static constexpr float kW = 400, kH = 300;

    void Build(float lock, bool hidden) {
        t.Load("S", [this, lock, hidden](Engine& e) {
            auto& canvas = e.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::GraphicRaycaster>();
            auto& card = e.CreateObject("Card", &canvas);
            auto& whole = card.AddComponent<ui::RectTransform>();
            whole.anchorMin = {0, 0};
            whole.anchorMax = {1, 1};
            whole.sizeDelta = {0, 0};
            auto& b = e.CreateObject("Next", &card);
            auto& rt = b.AddComponent<ui::RectTransform>();
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.sizeDelta = {200, 100};
            rt.anchoredPosition = {100, 100};
            b.AddComponent<ui::Image>();
            b.AddComponent<ui::Button>().onClick.AddListener([this] { ++presses; });
            b.AddComponent<EnableAfterSec>().time = lock;
            if (hidden) card.SetActive(false);
        });
    }
    GameObject& Card() { return t.engine.Find("Canvas")->Child("Card"); }
    ui::Button& Next() { return Card().Child("Next").Get<ui::Button>(); }
    void Click() {
        auto& p = ui::PointerDispatcher::Of(t.engine);
        p.Move(200, kH - 150, kW, kH);
        p.Button(0, true);
        p.Button(0, false);
    }

    test::TestEngine t;
    int presses = 0;
};

TEST_F(EnableAfterSecClick, ACardBuiltShownIsLockedBeforeItsFirstFrame) {
    Build(2, false);
    EXPECT_FALSE(Next().interactable);
    Click();  // the first frame's input, before anything has started
    t.Frames(1);
    Click();
    EXPECT_EQ(presses, 0);
    t.Seconds(2.1);
    Click();
    EXPECT_EQ(presses, 1);
}

TEST_F(EnableAfterSecClick, AClickOnTheFrameAHiddenCardAppearsDoesNotPass) {
    Build(2, true);
    t.Seconds(1);  // the lock does not run while its card is hidden
    Card().SetActive(true);  // shown by an Update, as the training shows its cards
    EXPECT_FALSE(Next().interactable);
    Click();  // the next frame's input comes before the component's Start
    t.Frames(1);
    Click();
    t.Seconds(1.9);
    Click();
    EXPECT_EQ(presses, 0);
    t.Seconds(0.2);
    Click();
    EXPECT_EQ(presses, 1);
}

TEST_F(EnableAfterSecClick, HiddenMidLockTheCardStaysLockedForTheRestAndAnUnlockedOneStaysOpen) {
    Build(2, false);
    t.Seconds(1);
    Card().SetActive(false);
    Next().interactable = true;  // whatever touched it while hidden
    t.Seconds(5);
    Card().SetActive(true);
    EXPECT_FALSE(Next().interactable);
    Click();
    t.Seconds(0.9);
    Click();
    EXPECT_EQ(presses, 0);  // one second of the lock was left
    t.Seconds(0.2);
    Click();
    EXPECT_EQ(presses, 1);
    // Unlocked for good: shown again, it takes a click at once.
    Card().SetActive(false);
    t.Frames(1);
    Card().SetActive(true);
    EXPECT_TRUE(Next().interactable);
    Click();
    EXPECT_EQ(presses, 2);
}

TEST(ActiveInactive, ShownOnAFreshInstallHiddenOnceAFirstRunIsRecorded) {
    for (int firstRun : {0, 1}) {
        test::TestEngine t;
        if (firstRun) t.prefs.SetInt("FirstRun", 1);
        GameObject& o = Make(t, [](Engine& e) { e.CreateObject("Hint").AddComponent<ActiveInactive>(); }, "Hint");
        t.Frames(1);
        EXPECT_EQ(o.activeSelf(), firstRun == 0);
    }
}

TEST(Rotate, TheDefaultTurnsOnceEveryTenSecondsAboutWorldUp) {
    test::TestEngine t;
    GameObject& o = Make(t, [](Engine& e) { e.CreateObject("R").AddComponent<Rotate>(); }, "R");
    t.Frames(1);  // Start, and the first turn
    const Vec3 start = o.transform().forward();
    t.Seconds(2.5);
    EXPECT_NEAR(Dot(o.transform().forward(), start), 0.0f, 0.02f);  // a quarter turn
    t.Seconds(7.5);
    EXPECT_NEAR(Dot(o.transform().forward(), start), 1.0f, 1e-3f);
    EXPECT_NEAR(o.transform().forward().y, 0.0f, 1e-4f);
}

TEST(RotateThis, TurnsAboutItsOwnAxesByAnglesTimesSpeed) {
    test::TestEngine t;
    GameObject& o = Make(
        t,
        [](Engine& e) {
            auto& r = e.CreateObject("R").AddComponent<RotateThis>();
            r.Angles = {0, 0, 9};  // with the default speed 10: 90 degrees a second about z
        },
        "R");
    t.Frames(1);
    o.transform().localRotation = {};
    t.Seconds(1);
    const Vec3 up = o.transform().localRotation.Up();
    EXPECT_NEAR(up.x, -1.0f, 1e-3f);
}

}  // namespace
