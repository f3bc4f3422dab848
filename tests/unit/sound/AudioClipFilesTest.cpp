// The audio facade on a headless engine: start-up records, the singleton
// rule, clicks, music across scenes, the stored volumes, and a story index
// with no music.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/state/StaticKey.h"
#include "platform/Log.h"

using namespace tw;
using tw::test::ConstantClip;

namespace {

// The levels differ so that the peak of a single clip at full volume tells which one is heard, and
// a click over the background reads 0.3 + 0.1 = 0.4. The tests drive the facade, let the engine
// run some frames, then look at both the records and this peak.
constexpr float kClick = 0.3f, kBackground = 0.1f, kStory = 0.2f;

// The clips are assigned after AddComponent returns and are picked up when the facade starts, so
// they must be set before the first frame runs. All story clips share one name and level, so tests
// tell them apart by record id and not by peak.
AudioClipFiles& AddFacade(Engine& e, int stories) {
    auto& facade = e.CreateObject("AudioClipFiles").AddComponent<AudioClipFiles>();
    facade.uiButtonClickAudioClip = ConstantClip("click", kClick, 1.0);
    facade.backgroundMusicAudioClip = ConstantClip("background", kBackground, 10.0);
    for (int i = 0; i < stories; ++i) facade.storyMusicAudioClip.push_back(ConstantClip("story", kStory, 10.0));
    return facade;
}

// What the level and menu scenes do with the facade when they start.
struct LevelStart : Behaviour<LevelStart> {
    void Start() override {
        // The volumes are read from the preferences before the music starts, so the story plays at
        // the stored level from its first frame.
        AudioClipFiles::instance()->SettingGlobalSoundAndMusicVolume();
        AudioClipFiles::instance()->PlayStoryMusic(1);
    }
};
struct MenuStart : Behaviour<MenuStart> {
    void Start() override {
        auto& a = *AudioClipFiles::instance();
        a.SettingGlobalSoundAndMusicVolume();
        // bankgroundMusicFileAudio still points at the start-up record, which PlayBackgroundMusic
        // does not replace. Once that record has stopped, this test is true and the menu starts
        // the background afresh.
        if (!a.bankgroundMusicFileAudio->playing()) a.PlayBackgroundMusic();
    }
};

struct AudioClipFilesTest : tw::test::SoundFixture {
    // Preferences that start-up should read must be written before this is called. The Splash
    // scene is loaded at once, and the one frame after it lets the facade make its records; Level
    // and Menu are only registered, for tests that load them later.
    void Start(int stories = 5) {
        t.engine.RegisterScene("Splash", [stories](Engine& e) { AddFacade(e, stories); });
        t.engine.RegisterScene("Level", [](Engine& e) { e.CreateObject("GameController").AddComponent<LevelStart>(); });
        t.engine.RegisterScene("Menu", [](Engine& e) {
            e.CreateObject("Menu").AddComponent<MenuStart>();
            AddFacade(e, 1);  // a copy placed in a later scene
        });
        t.engine.LoadSceneNow("Splash");
        t.Frames(1);
    }
    // The instance is dereferenced unchecked, so a scene with a facade must have been loaded
    // first.
    AudioClipFiles& facade() { return *AudioClipFiles::instance(); }
    // A record that is fading out still reports playing, so stopping ones are left out and the
    // count gives the music that is meant to go on.
    int PlayingMusic() {
        int n = 0;
        for (const auto& r : package().records(AudioKind::Music)) n += r->playing() && !r->stopping();
        return n;
    }
};

TEST_F(AudioClipFilesTest, StartUpReadsTheVolumesAndLeavesOneSilentRecordPerClip) {
    t.prefs.SetFloat(StaticKey::GlobalSoundsVolume, 0.0f);
    t.prefs.SetFloat(StaticKey::GlobalMusicVolume, 0.5f);
    Start();
    EXPECT_EQ(Sound::globalSoundsVolume(), 0.0f);
    // The stored sounds volume of 0 reaches only the sounds; the UI sounds keep their own volume
    // of 1.
    EXPECT_EQ(Sound::globalUISoundsVolume(), 1.0f);
    EXPECT_EQ(Sound::globalMusicVolume(), 0.5f);

    auto& a = facade();
    ASSERT_NE(a.uiButtonSoundFileAudio, nullptr);
    EXPECT_EQ(a.uiButtonSoundFileAudio->id(), a.uiButtonSoundFileId);
    EXPECT_EQ(a.uiButtonSoundFileAudio->kind(), AudioKind::UISound);
    ASSERT_NE(a.bankgroundMusicFileAudio, nullptr);
    EXPECT_TRUE(a.bankgroundMusicFileAudio->persist());
    ASSERT_EQ(a.storyMusicFileId.size(), 5u);
    ASSERT_EQ(a.storyMusicFileAudio.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(a.storyMusicFileAudio[i], nullptr) << i;
        EXPECT_EQ(a.storyMusicFileAudio[i]->id(), a.storyMusicFileId[i]);
        EXPECT_FALSE(a.storyMusicFileAudio[i]->persist());
        // Each new music stops the one before it, so after five story records the first four are
        // on their way out and only index 4 is left running.
        EXPECT_EQ(a.storyMusicFileAudio[i]->stopping(), i < 4) << i;
    }
    EXPECT_TRUE(a.storyMusicFileAudio[4]->playing());
    // The stored music volume is 0.5 here, so the silence comes from the start-up records
    // themselves and not from the setting.
    EXPECT_EQ(FramePeak(), 0.0f);

    // The start-up background record has stopped for good; playing the
    // background again makes a new record and leaves that one alone.
    t.Seconds(2.0);
    EXPECT_FALSE(a.bankgroundMusicFileAudio->playing());
    auto startUpRecord = a.bankgroundMusicFileAudio;
    a.PlayBackgroundMusic();
    t.Seconds(0.5);
    // PlayBackgroundMusic changes bankgroundMusicFileId but leaves this pointer alone, so the
    // music now playing has to be looked up by id.
    EXPECT_EQ(a.bankgroundMusicFileAudio, startUpRecord);
    EXPECT_FALSE(a.bankgroundMusicFileAudio->playing());
    // Half a second into a one-second fade gives 0.5. volume() leaves out the global music volume;
    // with that 0.5 multiplied in it would read 0.25.
    EXPECT_NEAR(Sound::GetAudio(a.bankgroundMusicFileId)->volume(), 0.5f, 0.02f);
}

TEST_F(AudioClipFilesTest, WithNoStoryClipsStartUpMakesEmptyListsAndNoStoryMusic) {
    Start(0);
    EXPECT_TRUE(facade().storyMusicFileId.empty());
    EXPECT_TRUE(facade().storyMusicFileAudio.empty());
    // With no story record to follow it, the background's start-up record is the only music made.
    ASSERT_EQ(package().records(AudioKind::Music).size(), 1u);
    EXPECT_EQ(package().records(AudioKind::Music)[0]->id(), facade().bankgroundMusicFileId);
}

TEST_F(AudioClipFilesTest, UnassignedClipsPlayNothingAndBreakNothing) {
    LogCapture log;
    t.engine.RegisterScene("Bare", [](Engine& e) {
        // Two null clips make index 1 a valid story index with nothing assigned, which is a
        // different path from an index out of range. The click and background clips are left null
        // as well.
        e.CreateObject("AudioClipFiles").AddComponent<AudioClipFiles>().storyMusicAudioClip.resize(2);
    });
    t.engine.LoadSceneNow("Bare");
    t.Frames(1);
    auto& a = facade();
    // A missing clip still yields a record, so callers such as the menu can read the pointer
    // without a null check.
    ASSERT_NE(a.bankgroundMusicFileAudio, nullptr);
    EXPECT_FALSE(a.bankgroundMusicFileAudio->playing());
    a.PlayUIButtonSound();
    a.PlayStoryMusic(1);
    t.Frames(2);
    EXPECT_EQ(FramePeak(), 0.0f);
    // Only errors are counted, because playing a missing clip does log a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioClipFilesTest, TheFirstFacadeSurvivesAndALaterCopyRemovesItself) {
    Start();
    AudioClipFiles* first = &facade();
    t.engine.LoadScene("Menu");
    // One frame performs the load and the next runs the new scene, by which time the copy has
    // removed itself.
    t.Frames(2);
    EXPECT_EQ(AudioClipFiles::instance(), first);
    EXPECT_EQ(t.engine.FindAll("AudioClipFiles").size(), 1u);
    // The copy holds one story clip and the original five, so the size shows that the survivor
    // kept its own data.
    EXPECT_EQ(first->storyMusicAudioClip.size(), 5u);
}

TEST_F(AudioClipFilesTest, ASecondClickCutsOffTheFirst) {
    Start();
    facade().PlayUIButtonSound();
    t.Frames(1);
    // The record is fetched before the next click, because that click overwrites the id. Holding
    // it also allows a look at it after the package has dropped it.
    auto first = Sound::GetAudio(facade().uiButtonSoundFileId);
    facade().PlayUIButtonSound();
    // Two clicks within one frame: the one between is cut before it is heard, so one record
    // remains and the peak is a single click's 0.3, not 0.6.
    facade().PlayUIButtonSound();
    t.Frames(1);
    EXPECT_FALSE(first->playing());
    ASSERT_EQ(package().records(AudioKind::UISound).size(), 1u);
    EXPECT_EQ(package().records(AudioKind::UISound)[0]->id(), facade().uiButtonSoundFileId);
    EXPECT_FLOAT_EQ(FramePeak(), kClick);
}

TEST_F(AudioClipFilesTest, SwitchedOffSoundsAndMusicRunSilentlyAndAreHeardOnceSwitchedOn) {
    Start();
    Sound::SetGlobalUISoundsVolume(0.0f);
    Sound::SetGlobalMusicVolume(0.0f);
    facade().PlayBackgroundMusic();
    // This outlasts the one-second fade-in, so the music is already at its full level, though
    // muted, when it is switched on below.
    t.Seconds(1.5);
    facade().PlayUIButtonSound();
    t.Frames(2);
    auto click = Sound::GetAudio(facade().uiButtonSoundFileId);
    auto music = Sound::GetAudio(facade().bankgroundMusicFileId);
    EXPECT_TRUE(click->playing());
    EXPECT_TRUE(music->playing());
    EXPECT_EQ(FramePeak(), 0.0f);

    Sound::SetGlobalUISoundsVolume(1.0f);
    Sound::SetGlobalMusicVolume(1.0f);
    // The new volumes are applied during a frame and the mixer ramps to a new gain over one block,
    // so the second frame is the first at a steady level.
    t.Frames(2);
    EXPECT_EQ(Sound::GetAudio(facade().bankgroundMusicFileId), music);  // carried on, not restarted
    EXPECT_FLOAT_EQ(FramePeak(), kClick + kBackground);
}

TEST_F(AudioClipFilesTest, ResumingRestoresTheStoredMusicVolume) {
    for (float stored : {0.0f, 1.0f}) {
        t.prefs.SetFloat(StaticKey::GlobalMusicVolume, stored);
        // The scenes are set up on the first pass only. On the second the facade already exists
        // and takes the new stored value from the call below.
        if (!AudioClipFiles::instance()) Start();
        facade().SettingGlobalSoundAndMusicVolume();
        facade().PlayStoryMusic(2);
        // Pausing sets the global music volume to 0 and leaves the records running, which is why
        // the story still reports playing further down.
        facade().PauseAllMusic();
        EXPECT_EQ(Sound::globalMusicVolume(), 0.0f);
        // Long enough for the fade-in to end and for the music of the pass before to fade away, so
        // that only the story counts in the last peak.
        t.Seconds(1.5);
        EXPECT_EQ(FramePeak(), 0.0f);
        EXPECT_TRUE(Sound::GetAudio(facade().storyMusicFileId[2])->playing());
        facade().ResumeAllMusic();
        t.Frames(2);
        // Resuming goes back to the preference, not to a fixed 1: a stored 0 stays silent, and a
        // stored 1 gives a peak of 0.2.
        EXPECT_EQ(Sound::globalMusicVolume(), stored);
        EXPECT_FLOAT_EQ(FramePeak(), kStory * stored);
    }
}

TEST_F(AudioClipFilesTest, LeavingALevelDropsTheStoryMusicAndFadesTheBackgroundIn) {
    Start();
    t.engine.LoadScene("Level");
    t.Seconds(2.0);
    int story = facade().storyMusicFileId[1];
    EXPECT_TRUE(Sound::GetAudio(story)->playing());
    EXPECT_FLOAT_EQ(FramePeak(), kStory);

    t.engine.LoadScene("Menu");
    t.Frames(2);  // the load, then the menu's first frame
    // Story records do not persist, so the scene load drops this one at once, with no fade.
    EXPECT_EQ(Sound::GetAudio(story), nullptr);
    auto background = Sound::GetAudio(facade().bankgroundMusicFileId);
    ASSERT_NE(background, nullptr);
    // One frame at 60 a second into a one-second fade from silence.
    EXPECT_NEAR(background->volume(), 1.0f / 60.0f, 1e-3);
    t.Seconds(0.5);
    EXPECT_NEAR(background->volume(), 0.5f, 0.02f);
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(FramePeak(), kBackground);
    EXPECT_EQ(PlayingMusic(), 1);
}

TEST_F(AudioClipFilesTest, AStoryIndexWithNoMusicStopsTheMusicAndPlaysNothing) {
    Start();
    // The valid indices are 0 to 4, so -1 and 5 lie just outside either end.
    for (int index : {-1, 5, 1000}) {
        // Something must be playing first, or the check that the music stops would prove nothing.
        facade().PlayStoryMusic(0);
        t.Frames(1);
        auto ids = facade().storyMusicFileId;
        const auto records = package().records(AudioKind::Music).size();
        LogCapture log;
        facade().PlayStoryMusic(index);
        EXPECT_TRUE(log.Contains("story index " + std::to_string(index))) << index;
        EXPECT_EQ(PlayingMusic(), 0) << index;
        // No frame has run since the count was taken, so no record can have been removed and a new
        // one would show.
        EXPECT_EQ(package().records(AudioKind::Music).size(), records) << index;
        EXPECT_EQ(facade().storyMusicFileId, ids);
        // The stopped story fades for a second, so silence is checked only after that.
        t.Seconds(1.1);
        EXPECT_EQ(FramePeak(), 0.0f);
    }
}

TEST_F(AudioClipFilesTest, OperationsAreBoundByName) {
    Start();
    GameObject& object = facade().gameObject();
    // Arguments arrive as text and are converted before the call, so "3" becomes index 3 while
    // "three" is refused with BadArgument.
    EXPECT_EQ(t.engine.InvokeOperation(object, "PlayStoryMusic", std::string("3")), Engine::InvokeResult::Ok);
    EXPECT_TRUE(Sound::GetAudio(facade().storyMusicFileId[3])->playing());
    EXPECT_EQ(t.engine.InvokeOperation(object, "PauseAllMusic", std::nullopt), Engine::InvokeResult::Ok);
    EXPECT_EQ(Sound::globalMusicVolume(), 0.0f);
    EXPECT_EQ(t.engine.InvokeOperation(object, "PlayStoryMusic", std::string("three")),
              Engine::InvokeResult::BadArgument);
    for (const char* op : {"PlayUIButtonSound", "PlayBackgroundMusic", "ResumeAllMusic",
                           "SettingGlobalSoundAndMusicVolume"}) {
        EXPECT_EQ(t.engine.InvokeOperation(object, op, std::nullopt), Engine::InvokeResult::Ok) << op;
    }
}

}  // namespace
