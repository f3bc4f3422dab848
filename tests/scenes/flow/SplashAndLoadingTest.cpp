// The splash waits for the consent answer and its own seconds; "Loading"
// shows tips, turns its spinner, breathes its ring and then picks the menu
// or the training.
#include <cmath>
#include <set>

#include "FlowFixture.h"
#include "game/flow/Loading.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "platform/Sound.h"

namespace flowtest {
namespace {

using SplashAndLoading = FlowFixture;

TEST_F(SplashAndLoading, TheSplashWaitsForConsentThenItsSecondsBeforeLoading) {
    Seconds(10);  // the consent panel holds the game frozen
    EXPECT_EQ(engine().activeSceneName(), "Splash");
    ASSERT_TRUE(Press(Only("Personal")));
    Seconds(1.9);
    EXPECT_EQ(engine().activeSceneName(), "Splash");
    Seconds(0.2);
    EXPECT_EQ(engine().activeSceneName(), "Loading");
}

TEST_F(SplashAndLoading, TheSplashStartsTheBackgroundMusicAndItPlaysOnIntoLoading) {
    Consent();
    auto music = tw::Sound::GetAudio(AudioClipFiles::instance()->bankgroundMusicFileId);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->playing());
    Seconds(2.1);  // faded in by now
    ASSERT_EQ(engine().activeSceneName(), "Loading");
    EXPECT_TRUE(music->playing());
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SplashAndLoading, LoadingLeadsToTheMenuOrTheTrainingByTheStoredFlag) {
    Consent();
    for (auto [flag, next] : {std::pair{1, "Menu"}, std::pair{0, "Training"}, std::pair{7, "Menu"}}) {
        SCOPED_TRACE(flag);
        Enter("Loading");
        SetInt("RunTraining", flag);
        const float wait = Only("Loading").Get<Loading>().waitForSecond;
        Seconds(Loading::kFixedWait + wait - 0.1);
        EXPECT_EQ(engine().activeSceneName(), "Loading");
        Seconds(0.2);
        EXPECT_EQ(engine().activeSceneName(), next);
    }
}

TEST_F(SplashAndLoading, TipsChangeEverySecondFromTheList) {
    Consent();
    Enter("Loading");
    engine().Step();
    const auto& tips = Shipped().content.tips;
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        const std::string tip = Text("Tips");
        EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
        seen.insert(tip);
        Seconds(1);
    }
    EXPECT_GT(seen.size(), 1u);
}

// Per frame, not per second: from an empty ring, one frame turns it to
// growing, then +0.005 a frame up to 0.3, one frame turns it, then -0.01 a
// frame until below 0.02, and round again.
TEST_F(SplashAndLoading, TheRingBreathesInPerFrameStepsAndTheSpinnerTurnsClockwise) {
    Consent();
    Enter("Loading");
    auto& ring = Only("Ring").Get<tw::ui::Image>();
    ASSERT_FLOAT_EQ(ring.fillAmount(), 0);
    std::vector<float> fills;
    for (int i = 0; i < 200; ++i) {
        engine().Step();
        fills.push_back(ring.fillAmount());
    }
    EXPECT_FLOAT_EQ(fills[0], 0);  // the first frame only turns it to growing
    std::size_t i = 1;
    for (; fills[i - 1] < 0.3f; ++i) EXPECT_NEAR(fills[i] - fills[i - 1], 0.005f, 1e-5f) << i;
    EXPECT_NEAR(fills[i - 1], 0.3f, 0.006f);
    EXPECT_FLOAT_EQ(fills[i], fills[i - 1]) << "the turn at the top changes nothing";
    for (++i; fills[i - 1] >= 0.02f; ++i) EXPECT_NEAR(fills[i] - fills[i - 1], -0.01f, 1e-5f) << i;
    EXPECT_FLOAT_EQ(fills[i], fills[i - 1]) << "the turn at the bottom changes nothing";
    EXPECT_NEAR(fills[i + 1] - fills[i], 0.005f, 1e-5f);

    // 200 degrees a second, clockwise as the viewer sees it: after 0.45 s
    // the spinner's up points 90 degrees to the right.
    tw::GameObject& spinner = Only("Spinner");
    spinner.transform().localRotation = {};
    Frames(27);
    const tw::Vec3 up = spinner.transform().localRotation.Up();
    EXPECT_NEAR(up.x, 1.0f, 1e-3f);
    EXPECT_NEAR(up.y, 0.0f, 1e-3f);
}

TEST_F(SplashAndLoading, ARingThatStartsAboveTheFloorFirstShrinks) {
    Consent();
    Enter("Loading");
    auto& ring = Only("Ring").Get<tw::ui::Image>();
    ring.SetFillAmount(0.5f);
    engine().Step();
    EXPECT_NEAR(ring.fillAmount(), 0.49f, 1e-5f);
    EXPECT_FALSE(Only("Loading").Get<Loading>().growing());
}

}  // namespace
}  // namespace flowtest
