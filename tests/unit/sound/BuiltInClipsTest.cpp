// The synthesised clips and the clip library they are found in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SoundFixture.h"

using namespace tw;

namespace {

// The background comes first and the stories follow in index order. The tests below walk this
// list, so a change to kBuiltInStoryMusics alters what they cover without an edit here.
std::vector<std::string> MusicNames() {
    std::vector<std::string> names{std::string(Sound::kBackgroundMusicClip)};
    for (int i = 0; i < Sound::kBuiltInStoryMusics; ++i) names.push_back(Sound::StoryMusicClipName(i));
    return names;
}

// The search starts at 0, so a clip with no samples gives 0 and fails the test for being audible.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples()) p = std::max(p, std::abs(s));
    return p;
}

TEST(BuiltInClips, TheClickAndEveryMusicAreThereAudibleAndWithinFullScale) {
    // Nothing here uses t by name, but the clip library belongs to an engine, so one has to be
    // alive while clips are asked for.
    test::TestEngine t;
    auto names = Sound::ClipNames();
    auto click = Sound::GetClip(Sound::kUIButtonClickClip);
    ASSERT_NE(click, nullptr);
    EXPECT_LT(click->length(), 0.1);
    for (const auto& name : MusicNames()) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        auto clip = Sound::GetClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), kAudioSampleRate);
        EXPECT_GE(clip->length(), 5.0) << name;
        EXPECT_GT(Peak(*clip), 0.3f) << name;
        EXPECT_LE(Peak(*clip), 1.0f) << name;
    }
    // An unknown name gives null and does not throw.
    EXPECT_EQ(Sound::GetClip("NoSuchClip"), nullptr);
}

// Music is synthesised on a worker: asking for it returns at once, and
// waiting gives the whole clip, the same on every ask.
TEST(BuiltInClips, AMusicAskedForIsHandedOverWholeOnceReady) {
    test::TestEngine t;
    auto clip = Sound::GetClip(Sound::StoryMusicClipName(3));
    ASSERT_NE(clip, nullptr);
    clip->WaitReady();
    ASSERT_TRUE(clip->ready());
    EXPECT_GE(clip->length(), 5.0);
    // The same pointer comes back, so a music is synthesised once and then shared.
    EXPECT_EQ(Sound::GetClip(Sound::StoryMusicClipName(3)), clip);
    EXPECT_TRUE(Sound::GetClip(Sound::kUIButtonClickClip)->ready());  // the click is made at once
}

TEST(BuiltInClips, TheMusicsDifferFromEachOtherAndLoopWithoutASeam) {
    test::TestEngine t;
    auto names = MusicNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto s = Sound::GetClip(names[i])->samples();
        // Across the loop point the wave moves no more than anywhere inside.
        float steepest = 0;
        // The largest step between neighbouring samples sets the limit for the jump from the last
        // sample back to the first; a bigger jump would be heard as a click on each loop.
        for (std::size_t k = 1; k < s.size(); ++k) steepest = std::max(steepest, std::abs(s[k] - s[k - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), steepest) << names[i];
        // Only earlier clips are compared, so each pair is checked once and no clip meets itself.
        for (std::size_t j = 0; j < i; ++j) {
            auto o = Sound::GetClip(names[j])->samples();
            double diff = 0;
            // The comparison stops at the shorter clip's end or after kAudioSampleRate samples,
            // and the mean difference per sample must exceed 0.01.
            const std::size_t n = std::min<std::size_t>({s.size(), o.size(), kAudioSampleRate});
            for (std::size_t k = 0; k < n; ++k) diff += std::abs(s[k] - o[k]);
            EXPECT_GT(diff / static_cast<double>(n), 0.01) << names[i] << " vs " << names[j];
        }
    }
}

TEST(ClipLibrary, ARegisteredClipIsFoundByNameAndLastsOnlyForItsEngine) {
    // The clip takes a built-in name to show that registering replaces the built-in. It is made
    // outside the block so that it outlives the first engine and its address cannot be reused
    // before the last check.
    auto mine = test::ConstantClip(std::string(Sound::kUIButtonClickClip), 0.1f, 0.2);
    {
        test::TestEngine t;
        Sound::RegisterClip(test::ConstantClip("Beep", 0.1f, 0.2));
        Sound::RegisterClip(mine);
        EXPECT_NE(Sound::GetClip("Beep"), nullptr);
        EXPECT_EQ(Sound::GetClip(Sound::kUIButtonClickClip), mine);
    }
    // The first engine is gone by now, so this one starts with the built-in clips alone.
    test::TestEngine t;
    EXPECT_EQ(Sound::GetClip("Beep"), nullptr);
    EXPECT_NE(Sound::GetClip(Sound::kUIButtonClickClip), mine);
}

}  // namespace
