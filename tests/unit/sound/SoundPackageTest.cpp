// The sound package on a headless engine with a memory device: volumes
// applied every frame, fades on real time, stops, lookups, and what a
// scene load leaves playing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SoundFixture.h"
#include "kits/sound/NullAudioDevice.h"
#include "platform/Log.h"

using namespace tw;
using tw::test::ConstantClip;
using tw::test::kFrameSamples;

namespace {

using SoundPackageTest = tw::test::SoundFixture;

// Tests start music through this helper, which fixes looping on and lets the fades be left out.
// fadeOut is how long this record takes when it is stopped later, while currentFadeOut applies to
// the music already playing when this one starts.
int PlayLoopedMusic(const AudioClipRef& clip, float volume, bool persist, float fadeIn = 0.0f,
                    float fadeOut = 1.0f, float currentFadeOut = 1.0f) {
    return Sound::PlayMusic(clip, volume, true, persist, fadeIn, fadeOut, currentFadeOut);
}

// A music made on demand (the built-in ones) is made when first heard, or
// first waited for, and only once: a silent record of it costs nothing.
TEST_F(SoundPackageTest, AClipMadeOnDemandIsMadeWhenFirstHeardAndOnlyOnce) {
    // The maker owns what it touches: the records keep the clip past this
    // test's end.
    auto lazy = [](std::vector<float> samples, std::shared_ptr<int> made) {
        // The maker has to reach the clip that owns it. A strong pointer would form a cycle and
        // the clip would never be freed, so it goes through a weak one, held in a shared box
        // because the maker is built before the clip exists.
        auto self = std::make_shared<std::weak_ptr<AudioClip>>();
        auto clip = std::make_shared<AudioClip>("lazy", 1, AudioClip::Pending{}, kAudioSampleRate, [=] {
            // The count is shared with the test, so it can be read after the maker has run and
            // stays valid if the clip outlives the test.
            ++*made;
            if (auto c = self->lock()) c->Fill(samples);
        });
        *self = clip;
        return clip;
    };
    auto made = std::make_shared<int>(0);
    // Twenty frames of sound keep the first audible record playing until the last check, two
    // frames after it began.
    auto clip = lazy(std::vector<float>(20 * kFrameSamples, 0.25f), made);
    int silent = PlayLoopedMusic(clip, 0.0f, false);
    t.Frames(3);
    // At volume 0 nothing needs the samples, so the record runs on without them.
    EXPECT_EQ(*made, 0);
    EXPECT_TRUE(Sound::GetAudio(silent)->playing());
    int heard = Sound::PlaySound(clip, 0.5f);
    t.Frames(1);
    EXPECT_EQ(*made, 1);
    EXPECT_TRUE(clip->ready());
    // Neither a second play nor a wait may run the maker again once the clip is filled.
    Sound::PlaySound(clip, 0.5f);
    clip->WaitReady();
    t.Frames(1);
    EXPECT_EQ(*made, 1);
    EXPECT_TRUE(Sound::GetAudio(heard)->playing());

    auto waited = std::make_shared<int>(0);
    auto other = lazy({0.5f}, waited);
    EXPECT_EQ(other->frames(), 1);  // waits, and so asks for it
    EXPECT_EQ(*waited, 1);
}

// On the silent device (a headless run nobody hears) a looping music is
// never made, while a one-shot of the same clip is, so it still ends on
// time; a device that is heard makes the loop at once.
TEST_F(SoundPackageTest, NothingHeardMakesNoLoopButStillEndsOneShots) {
    auto made = std::make_shared<int>(0);
    auto self = std::make_shared<std::weak_ptr<AudioClip>>();
    auto clip = std::make_shared<AudioClip>("lazy", 1, AudioClip::Pending{}, kAudioSampleRate, [=] {
        ++*made;
        // Two frames long, so a one-shot is over well within the five frames it is given below.
        if (auto c = self->lock()) c->Fill(std::vector<float>(2 * kFrameSamples, 0.25f));
    });
    *self = clip;
    package().UseDevice(std::make_shared<sound::NullAudioDevice>());
    // A loop has no end to keep track of, so a device nobody hears never needs its samples.
    int music = PlayLoopedMusic(clip, 1.0f, false);
    t.Frames(5);
    EXPECT_EQ(*made, 0);
    EXPECT_TRUE(Sound::GetAudio(music)->playing());

    auto shot = Sound::GetAudio(Sound::PlaySound(clip, 1.0f));
    t.Frames(1);
    // A one-shot ends when its clip does, so the samples are needed even here to know the length.
    EXPECT_EQ(*made, 1);
    t.Frames(4);
    EXPECT_FALSE(shot->playing());  // two frames long

    auto again = std::make_shared<int>(0);
    // This maker only counts and never fills the clip, which is enough to show whether it was
    // asked.
    auto loop = std::make_shared<AudioClip>("lazy2", 1, AudioClip::Pending{}, kAudioSampleRate, [=] { ++*again; });
    PlayLoopedMusic(loop, 1.0f, false);
    t.Frames(2);
    EXPECT_EQ(*again, 0);
    package().UseDevice(device);
    t.Frames(1);
    // The loop was started on the silent device; moving to one that is heard makes its clip in the
    // next frame, with no new play call.
    EXPECT_EQ(*again, 1);
}

TEST_F(SoundPackageTest, EachRecordPlaysAtItsVolumeTimesItsKindTimesTheOverallVolume) {
    int music = PlayLoopedMusic(tone, 0.5f, false);
    int sound = Sound::PlaySound(tone, 0.5f);
    int ui = Sound::PlayUISound(tone, 0.5f);
    Sound::SetGlobalMusicVolume(0.8f);
    Sound::SetGlobalSoundsVolume(0.6f);
    Sound::SetGlobalUISoundsVolume(0.4f);
    Sound::SetGlobalVolume(0.5f);
    // The first frame starts the voices and applies the volumes, and the second plays at a steady
    // gain.
    t.Frames(2);
    EXPECT_FLOAT_EQ(Sound::GetAudio(music)->outputVolume(), 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(Sound::GetAudio(sound)->outputVolume(), 0.5f * 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(Sound::GetAudio(ui)->outputVolume(), 0.5f * 0.4f * 0.5f);
    // The outputs are 0.2, 0.15 and 0.1, so on a tone of 0.5 they add up to a peak of 0.225.
    EXPECT_NEAR(FramePeak(), 0.5f * (0.2f + 0.15f + 0.1f), 1e-6);

    // A write reaches records already playing on the next frame.
    Sound::SetGlobalSoundsVolume(0.0f);
    // outputVolume is worked out once a frame, so it still shows the old 0.15 straight after the
    // write.
    EXPECT_FLOAT_EQ(Sound::GetAudio(sound)->outputVolume(), 0.15f);
    t.Frames(2);
    EXPECT_FLOAT_EQ(Sound::GetAudio(sound)->outputVolume(), 0.0f);
    // Volume 0 mutes a record but does not end it.
    EXPECT_TRUE(Sound::GetAudio(sound)->playing());
    EXPECT_NEAR(FramePeak(), 0.5f * (0.2f + 0.1f), 1e-6);
}

TEST_F(SoundPackageTest, AMutedRecordRunsSilentlyAndIsHeardTheFrameAfterUnmuting) {
    Sound::SetGlobalMusicVolume(0.0f);
    int id = PlayLoopedMusic(tone, 1.0f, true);
    t.Frames(30);
    EXPECT_EQ(FramePeak(), 0.0f);
    EXPECT_TRUE(Sound::GetAudio(id)->playing());

    Sound::SetGlobalMusicVolume(1.0f);
    t.Frames(2);
    EXPECT_FLOAT_EQ(FramePeak(), 0.5f);
    EXPECT_EQ(package().records(AudioKind::Music).size(), 1u);  // the same record, not a new one
}

TEST_F(SoundPackageTest, AFadeInRampsOverOneSecondOfRealTimeWhilePlayIsFrozen) {
    // A time scale of 0 freezes play, so a fade that followed game time would never leave 0.
    t.engine.SetTimeScale(0.0f);
    int id = PlayLoopedMusic(tone, 0.8f, true, 1.0f);
    // Starting below 0 lets the first frame pass even if its peak is 0; after that each frame must
    // be louder than the last.
    float last = -1.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        t.Frames(1);
        const float peak = FramePeak();
        EXPECT_GT(peak, last) << "frame " << frame;
        last = peak;
        if (frame == 30) {
            // Thirty of sixty frames is half of the fade to 0.8.
            EXPECT_NEAR(Sound::GetAudio(id)->volume(), 0.4f, 0.01f);
        }
    }
    // A few spare frames take the fade past its end, after which the volume must be exactly 0.8
    // and the peak 0.8 x 0.5 = 0.4.
    t.Frames(5);
    EXPECT_FLOAT_EQ(Sound::GetAudio(id)->volume(), 0.8f);
    EXPECT_FLOAT_EQ(FramePeak(), 0.4f);
}

TEST_F(SoundPackageTest, PlayMusicFadesOutTheMusicAlreadyPlayingOverTheGivenTime) {
    // The 3 s fade-out given here must lose to the 0.5 s asked for by the next music; otherwise
    // the record would still be playing at the end.
    int first = PlayLoopedMusic(tone, 1.0f, true, 0.0f, 3.0f);
    t.Frames(2);
    auto firstRecord = Sound::GetAudio(first);
    int second = PlayLoopedMusic(ConstantClip("other", 0.25f, 10.0), 1.0f, true, 0.0f, 1.0f, 0.5f);
    EXPECT_GT(second, first);
    EXPECT_TRUE(firstRecord->stopping());
    // A fading record counts as playing until its volume reaches the bottom.
    EXPECT_TRUE(firstRecord->playing());

    t.Frames(15);  // a quarter second: half way down
    EXPECT_NEAR(firstRecord->volume(), 0.5f, 0.02f);
    // That makes 31 frames, one more than the half-second fade needs. The record can no longer be
    // looked up by then, but the pointer held here still shows its state.
    t.Frames(16);
    EXPECT_FALSE(firstRecord->playing());
    EXPECT_EQ(Sound::GetAudio(first), nullptr);
    EXPECT_TRUE(Sound::GetAudio(second)->playing());
    EXPECT_FLOAT_EQ(FramePeak(), 0.25f);
}

TEST_F(SoundPackageTest, MusicAlreadyFadingOutIsGoneWithinTheNewMusicsFadeOutButNeverLater) {
    auto slow = Sound::GetAudio(PlayLoopedMusic(tone, 1.0f, true, 0.0f, 3.0f));
    t.Frames(1);
    Sound::StopAllMusic();  // its own 3 s
    t.Seconds(0.5);
    // The old music has 2.5 s of its fade left, and the new one's 0.5 s cuts that short.
    PlayLoopedMusic(ConstantClip("other", 0.25f, 10.0), 1.0f, true, 0.0f, 1.0f, 0.5f);
    t.Seconds(0.5);
    t.Frames(1);
    EXPECT_FALSE(slow->playing());
    EXPECT_FLOAT_EQ(FramePeak(), 0.25f);

    // The last argument, 0, cuts off "other" at once so that it plays no part in the second half.
    auto quick = Sound::GetAudio(PlayLoopedMusic(tone, 1.0f, true, 0.0f, 0.5f, 0.0f));
    t.Frames(1);
    Sound::StopAllMusic();  // its own 0.5 s
    // The opposite case: a fade of 0.5 s already under way must not be stretched to the 3 s given
    // here.
    PlayLoopedMusic(tone, 1.0f, true, 0.0f, 1.0f, 3.0f);
    t.Seconds(0.5);
    t.Frames(1);
    EXPECT_FALSE(quick->playing());
}

TEST_F(SoundPackageTest, StopAllMusicFadesEachRecordOverItsOwnFadeOutUnlessGivenOne) {
    int slow = PlayLoopedMusic(tone, 1.0f, true, 0.0f, 2.0f);
    t.Frames(1);
    // Without an argument each record uses its own fade-out, here 2 s, so it is half way down
    // after one second.
    Sound::StopAllMusic();
    t.Seconds(1.0);
    EXPECT_NEAR(Sound::GetAudio(slow)->volume(), 0.5f, 0.02f);
    t.Seconds(1.0);
    t.Frames(1);
    EXPECT_EQ(Sound::GetAudio(slow), nullptr);

    int quick = PlayLoopedMusic(tone, 1.0f, true, 0.0f, 2.0f);
    t.Frames(1);
    auto record = Sound::GetAudio(quick);
    // An explicit 0 overrides the record's 2 s, and the music is gone on the next frame.
    Sound::StopAllMusic(0.0f);
    t.Frames(1);
    EXPECT_FALSE(record->playing());
    EXPECT_EQ(FramePeak(), 0.0f);
}

TEST_F(SoundPackageTest, LookupFindsEveryKindAndIdsAreNeverReused) {
    int music = PlayLoopedMusic(tone, 1.0f, false);
    int sound = Sound::PlaySound(tone);
    int ui = Sound::PlayUISound(tone);
    // One sequence of ids serves all three kinds, so a later record has a higher id whatever its
    // kind.
    EXPECT_LT(music, sound);
    EXPECT_LT(sound, ui);
    EXPECT_EQ(Sound::GetAudio(music)->kind(), AudioKind::Music);
    EXPECT_EQ(Sound::GetAudio(sound)->kind(), AudioKind::Sound);
    EXPECT_EQ(Sound::GetAudio(ui)->kind(), AudioKind::UISound);
    // An id of 0 finds nothing, and so does one not handed out yet.
    EXPECT_EQ(Sound::GetAudio(0), nullptr);
    EXPECT_EQ(Sound::GetAudio(ui + 1), nullptr);

    Sound::StopAll();
    // The music was started with a one-second fade-out, so it takes a little more than that to be
    // removed.
    t.Seconds(1.1);
    EXPECT_EQ(Sound::GetAudio(music), nullptr);
    // Even with every earlier record gone, numbering goes on upwards, so an old id kept by a
    // caller cannot find a newer sound.
    EXPECT_GT(Sound::PlayUISound(tone), ui);
}

TEST_F(SoundPackageTest, AUISoundPlaysOnceAndStopAllUISoundsCutsItAtOnce) {
    // 0.05 s is three frames, so five frames take it past its end and out of the lookup.
    int click = Sound::PlayUISound(ConstantClip("click", 0.5f, 0.05));
    auto record = Sound::GetAudio(click);
    EXPECT_FALSE(record->loop());
    EXPECT_FALSE(record->persist());
    EXPECT_FLOAT_EQ(record->volume(), 1.0f);
    t.Frames(5);
    EXPECT_FALSE(record->playing());
    EXPECT_EQ(Sound::GetAudio(click), nullptr);

    PlayLoopedMusic(ConstantClip("bed", 0.25f, 10.0), 1.0f, false);
    int longUi = Sound::PlayUISound(tone);
    t.Frames(2);
    // The bed's 0.25 and the tone's 0.5 add to 0.75; cutting the UI sound must leave the bed
    // untouched at 0.25.
    EXPECT_FLOAT_EQ(FramePeak(), 0.75f);
    Sound::StopAllUISounds();
    t.Frames(1);
    EXPECT_EQ(Sound::GetAudio(longUi), nullptr);
    EXPECT_FLOAT_EQ(FramePeak(), 0.25f);
}

TEST_F(SoundPackageTest, APausedRecordIsSilentAndKeptUntilResumed) {
    int id = Sound::PlaySound(tone);
    t.Frames(2);
    auto record = Sound::GetAudio(id);
    record->Pause();
    t.Frames(3);
    EXPECT_FALSE(record->playing());
    EXPECT_EQ(FramePeak(), 0.0f);
    // playing() is false for a paused record just as for a finished one, yet only finished ones
    // may be removed, so the package has to tell the two apart.
    EXPECT_EQ(Sound::GetAudio(id), record);
    record->Resume();
    t.Frames(2);
    EXPECT_TRUE(record->playing());
    EXPECT_FLOAT_EQ(FramePeak(), 0.5f);
}

struct PlaysOnStart : Behaviour<PlaysOnStart> {
    AudioClipRef clip;
    // Kept so that the test can look up the record made by whichever Player the current scene
    // holds.
    int id = 0;
    void Start() override { id = Sound::PlaySound(clip, 1.0f, true); }
};

TEST_F(SoundPackageTest, ASceneLoadRemovesTheOldScenesRecordsAndPersistentOnesCarryOn) {
    int music = PlayLoopedMusic(ConstantClip("bed", 0.25f, 10.0), 1.0f, true);
    int sound = Sound::PlaySound(tone, 1.0f, true);
    int ui = Sound::PlayUISound(tone);
    // The record is held across the load to show that it was really stopped and not merely dropped
    // from the lookup.
    auto soundRecord = Sound::GetAudio(sound);
    t.Frames(2);

    // The clip is set while the scene is being built, before Start runs and plays it.
    t.engine.RegisterScene("C", [this](Engine& e) { e.CreateObject("Player").AddComponent<PlaysOnStart>().clip = tone; });
    t.engine.LoadScene("C");
    t.Frames(2);
    EXPECT_EQ(Sound::GetAudio(sound), nullptr);
    EXPECT_EQ(Sound::GetAudio(ui), nullptr);
    EXPECT_FALSE(soundRecord->playing());
    ASSERT_NE(Sound::GetAudio(music), nullptr);
    EXPECT_TRUE(Sound::GetAudio(music)->playing());
    // Started by the new scene before the package's frame: it stays.
    int started = t.engine.Find("Player")->Get<PlaysOnStart>().id;
    ASSERT_NE(Sound::GetAudio(started), nullptr);
    // The persistent bed at 0.25 plus the new scene's tone at 0.5; any leftover from the old scene
    // would raise this.
    EXPECT_FLOAT_EQ(FramePeak(), 0.25f + 0.5f);

    // Loading the same scene again is a scene load too.
    t.engine.LoadScene("C");
    t.Frames(2);
    EXPECT_EQ(Sound::GetAudio(started), nullptr);
    // The second load builds a new Player, so it is looked up again for its own id.
    EXPECT_NE(Sound::GetAudio(t.engine.Find("Player")->Get<PlaysOnStart>().id), nullptr);
    EXPECT_TRUE(Sound::GetAudio(music)->playing());
}

TEST_F(SoundPackageTest, AMissingClipGivesAFinishedRecordAndMusicIsStillStopped) {
    LogCapture log;
    int music = PlayLoopedMusic(tone, 1.0f, true);
    // A null clip still returns a usable id, and PlayMusic with one still stops the current music
    // before anything else is checked.
    const int ids[] = {PlayLoopedMusic(nullptr, 1.0f, true), Sound::PlayUISound(nullptr), Sound::PlaySound(nullptr)};
    EXPECT_TRUE(Sound::GetAudio(music)->stopping());
    for (int id : ids) {
        // This has to come before a frame runs, since the next frame removes finished records.
        ASSERT_NE(Sound::GetAudio(id), nullptr);
        EXPECT_FALSE(Sound::GetAudio(id)->playing());
    }
    // One warning for each of the three null clips.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    t.Frames(2);
    for (int id : ids) EXPECT_EQ(Sound::GetAudio(id), nullptr);
}

TEST_F(SoundPackageTest, GlobalVolumesAreKeptBetweenZeroAndOne) {
    // NaN has its own case because it compares false with both bounds, so a plain clamp would let
    // it through into every output; here it must read back as 0.
    struct Case {
        float written, read;
    } cases[] = {{0.25f, 0.25f}, {5.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        Sound::SetGlobalMusicVolume(c.written);
        Sound::SetGlobalSoundsVolume(c.written);
        Sound::SetGlobalUISoundsVolume(c.written);
        Sound::SetGlobalVolume(c.written);
        EXPECT_EQ(Sound::globalMusicVolume(), c.read) << c.written;
        EXPECT_EQ(Sound::globalSoundsVolume(), c.read) << c.written;
        EXPECT_EQ(Sound::globalUISoundsVolume(), c.read) << c.written;
        EXPECT_EQ(Sound::globalVolume(), c.read) << c.written;
    }
}

TEST(MemoryAudioDevice, RendersEachFramesTimeExactlyAndKeepsABoundedTail) {
    tw::test::TestEngine t;
    // The second argument is how many seconds of rendered audio the device should keep for Last.
    auto device = std::make_shared<MemoryAudioDevice>(kAudioSampleRate, 1.0);
    sound::SoundPackage::Of(t.engine).UseDevice(device);
    t.Frames(60);
    EXPECT_EQ(device->framesRendered(), kAudioSampleRate);
    t.Seconds(9.0);
    // Ten seconds of frames must come to exactly ten seconds of samples, with no rounding error
    // building up from frame to frame.
    EXPECT_EQ(device->framesRendered(), 10 * kAudioSampleRate);
    // The kept tail may exceed the one second asked for, but stays under three however long the
    // run is.
    EXPECT_LE(device->framesKept(), 3 * kAudioSampleRate);
    EXPECT_GE(device->framesKept(), kAudioSampleRate);
    // Last counts in stereo frames, so it returns two values for each one.
    EXPECT_EQ(device->Last(kFrameSamples).size(), 2u * kFrameSamples);
}

}  // namespace
