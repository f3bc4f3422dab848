// The mixer alone: channel layout, gain ramps, ends and loops, pause,
// clamping and resampling, on clips whose samples are known.
#include <gtest/gtest.h>

#include <vector>

#include "SoundFixture.h"
#include "kits/sound/Mixer.h"

using namespace tw;
using tw::sound::Mixer;
using tw::test::ConstantClip;

namespace {

std::vector<float> Render(Mixer& m, int frames, int rate = kAudioSampleRate) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), -7.0f);  // must be overwritten
    m.Render(out.data(), frames, rate);
    return out;
}

// Sample i of the single channel is i / 1000.
AudioClipRef RampClip(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    return std::make_shared<const AudioClip>("ramp", 1, std::move(s));
}

TEST(Mixer, MonoFeedsBothSidesStereoKeepsItsSidesAndSilenceIsWritten) {
    Mixer m;
    EXPECT_EQ(Render(m, 4), std::vector<float>(8, 0.0f));
    m.Start(ConstantClip("mono", 0.5f, 1.0), false, 0.5f);
    auto stereo = std::make_shared<const AudioClip>("st", 2, std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f});
    m.Start(stereo, true, 1.0f);
    auto out = Render(m, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.25f - 0.2f);
    EXPECT_FLOAT_EQ(out[3], 0.25f - 0.2f);
}

TEST(Mixer, GainMovesLinearlyOverOneBlockThenHolds) {
    Mixer m;
    auto v = m.Start(ConstantClip("one", 1.0f, 1.0), false, 0.0f);
    m.SetGain(v, 1.0f);
    auto ramp = Render(m, 100);
    for (int i = 1; i < 100; ++i) EXPECT_GT(ramp[2 * i], ramp[2 * (i - 1)]) << i;
    EXPECT_NEAR(ramp[2 * 50], 0.5f, 0.01f);
    auto held = Render(m, 10);
    EXPECT_EQ(held, std::vector<float>(20, 1.0f));
}

TEST(Mixer, AClipThatDoesNotLoopEndsWhereItEndsAndALoopWraps) {
    Mixer m;
    auto once = m.Start(ConstantClip("c", 0.25f, 100.0 / kAudioSampleRate), false, 1.0f);
    auto looped = m.Start(RampClip(100), true, 1.0f);
    auto out = Render(m, 150);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f + 0.099f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);           // the one-shot ended, the loop is back at 0
    EXPECT_FLOAT_EQ(out[2 * 149], 0.049f);
    EXPECT_FALSE(m.Playing(once));
    EXPECT_TRUE(m.Playing(looped));
    m.Stop(looped);
    m.Stop(once);
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_FALSE(m.Playing(looped));
}

TEST(Mixer, APausedVoiceIsSilentAndResumesWhereItWas) {
    Mixer m;
    auto v = m.Start(RampClip(1000), false, 1.0f);
    Render(m, 10);
    m.SetPaused(v, true);
    EXPECT_EQ(Render(m, 10), std::vector<float>(20, 0.0f));
    m.SetPaused(v, false);
    EXPECT_FLOAT_EQ(Render(m, 1)[0], 0.010f);
}

TEST(Mixer, TheSumIsClampedToFullScale) {
    for (float sign : {1.0f, -1.0f}) {
        Mixer m;
        m.Start(ConstantClip("a", 0.8f * sign, 1.0), false, 1.0f);
        m.Start(ConstantClip("b", 0.8f * sign, 1.0, 2), false, 1.0f);
        EXPECT_EQ(Render(m, 4), std::vector<float>(8, sign));
    }
}

TEST(Mixer, AClipAtHalfTheDeviceRateLastsTwiceAsLong) {
    Mixer m;
    auto v = m.Start(ConstantClip("slow", 0.5f, 100.0 / 24000, 1, 24000), false, 1.0f);
    auto out = Render(m, 220);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 199], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 200], 0.0f);
    EXPECT_FALSE(m.Playing(v));
}

// A clip still being made (music off the main thread): its voice is silent
// but alive, on the device's pull and its skip alike, and plays from the
// clip's start once the clip is filled.
TEST(Mixer, AVoiceOnAPendingClipIsSilentUntilFilledThenPlaysFromTheStart) {
    Mixer m;
    auto pending = std::make_shared<AudioClip>("late", 1, AudioClip::Pending{});
    auto v = m.Start(pending, false, 1.0f);
    EXPECT_FALSE(pending->ready());
    EXPECT_EQ(Render(m, 50), std::vector<float>(100, 0.0f));
    m.Render(nullptr, 500, kAudioSampleRate);
    EXPECT_TRUE(m.Playing(v));
    std::vector<float> ramp(200);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    pending->Fill(ramp);
    EXPECT_TRUE(pending->ready());
    EXPECT_EQ(pending->frames(), 200);
    auto out = Render(m, 3);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.001f);
    EXPECT_FLOAT_EQ(out[4], 0.002f);
    Render(m, 300);
    EXPECT_FALSE(m.Playing(v));  // and it ends as a filled clip does
    EXPECT_THROW(pending->Fill(ramp), std::invalid_argument);
    // An empty clip that is ready ends at once, as before.
    EXPECT_FALSE(m.Playing(m.Start(std::make_shared<const AudioClip>("empty", 1, std::vector<float>{}), false, 1.0f)));
}

}  // namespace
