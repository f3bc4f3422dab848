// The script driver against a tiny scene: each command's echo and effect,
// how objects are named, and the failure line and exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>

#include "TestEngine.h"
#include "engine/app/ScriptDriver.h"
#include "platform/ui/Text.h"

namespace tw {
namespace {

// Feeds short scripts to the driver and compares exit code, output and error text with exact
// strings. The fixture loads a small scene whose counter gives invoke something to change and
// something that throws. Engine, prefs and driver live through a whole test, so frame counts and
// stored values build up from one Run to the next, while the two output streams are emptied each
// time.
class Counter final : public Behaviour<Counter> {
public:
    static void Bind(Operations<Counter>& ops) {
        ops.Add("Add", &Counter::Add);
        ops.Add("Boom", &Counter::Boom);
    }
    void Add(int n) { total += n; }
    void Boom() { throw std::runtime_error("boom"); }
    int total = 0;
};

// Game (Counter)
// Menu / Panel (inactive) / Title (Text "Hello world"), Close
// Settings / Title
class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        t.Load("S", [](Engine& e) {
            e.CreateObject("Game").AddComponent<Counter>();
            auto& menu = e.CreateObject("Menu");
            auto& panel = e.CreateObject("Panel", &menu);
            e.CreateObject("Title", &panel).AddComponent<ui::Text>().text = "Hello world";
            e.CreateObject("Close", &panel);
            // Only the panel is switched off; Title and Close below it count as inactive through
            // their parent, which the active checks rely on.
            panel.SetActive(false);
            auto& settings = e.CreateObject("Settings");
            e.CreateObject("Title", &settings).AddComponent<ui::Text>().text = "Settings";
        });
    }

    // Clears both streams first, so a test that runs several scripts compares only what the latest
    // one wrote. Returns the script's exit code: 0 for success or quit, 1 for a failure.
    int Run(const std::string& script, std::string_view name = "script") {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return driver.Run(in, name);
    }
    int Total() { return t.engine.Find("Game")->Get<Counter>().total; }

    test::TestEngine t;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last because it is built from the engine and both streams, which must exist before
    // it and outlive it.
    ScriptDriver driver{t.engine, out, err};
};

TEST_F(ScriptDriverTest, FramesAndWaitCountFixedSteps) {
    ASSERT_EQ(Run("frames 60\n"
                  "wait 2\n"
                  "wait 0.5\n"
                  "wait 0\n"),
              0);
    // A second is 60 fixed steps: 60 + 120 = 180, then half a second adds 30 for 210, and a zero
    // wait adds none.
    EXPECT_EQ(out.str(),
              "frames 60 -> frame 60\n"
              "wait 2 -> 120 frames, frame 180\n"
              "wait 0.5 -> 30 frames, frame 210\n"
              "wait 0 -> 0 frames, frame 210\n");
    // Real time: a paused game still waits the same number of frames.
    t.engine.SetTimeScale(0);
    ASSERT_EQ(Run("wait 1"), 0);
    // 210 frames from the first script and 60 from this one.
    EXPECT_EQ(t.engine.frameCount(), 270);
}

TEST_F(ScriptDriverTest, SleepPacesFramesToTheClock) {
    using namespace std::chrono;
    // A hand-moved clock replaces the real one, so the test takes no real time and its frame
    // counts are exact.
    steady_clock::time_point now{};
    milliseconds frameCost{0};
    // Each frame moves the clock on by frameCost, as if the frame had taken that long to run.
    t.engine.AddFrameHook(FramePhase::Input, [&] { now += frameCost; });
    // The second function stands in for sleeping until a moment: it jumps the clock there, and max
    // keeps it from going back when that moment has already passed.
    driver.SetClock({[&] { return now; }, [&](steady_clock::time_point at) { now = std::max(now, at); }});

    ASSERT_EQ(Run("sleep 1"), 0);
    // Frames cost nothing here, so the pacing between them alone fills the second, with 60 frames.
    EXPECT_EQ(t.engine.frameCount(), 60);
    // Frames slower than 1/60 s: fewer frames, no burst to catch up.
    frameCost = milliseconds(50);
    // At 50 ms a frame, 20 frames use up the second, which takes the count from 60 to 80.
    ASSERT_EQ(Run("sleep 1"), 0);
    EXPECT_EQ(out.str(), "sleep 1 -> 20 frames, frame 80\n");
}

TEST_F(ScriptDriverTest, InvokeRunsTheOperationWithItsArgument) {
    LogCapture log;
    // An operation that throws does not end the script: the line after Boom still runs and the
    // exit code stays 0. An operation that does not exist is different and stops the script with
    // an error.
    ASSERT_EQ(Run("invoke Game Add 5\n"
                  "invoke Game Add 7\n"
                  "invoke Game Boom\n"
                  "invoke Game Add 1\n"),
              0);
    // 5 + 7 + 1; the throwing call adds nothing.
    EXPECT_EQ(Total(), 13);
    // A failing operation is contained and logged, as for a button press.
    EXPECT_EQ(out.str(),
              "invoke Game Add 5 -> ok\n"
              "invoke Game Add 7 -> ok\n"
              "invoke Game Boom -> failed: boom\n"
              "invoke Game Add 1 -> ok\n");
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(ScriptDriverTest, PrefsSetExpectAndDump) {
    ASSERT_EQ(Run("pref set Cash int 250\n"
                  "pref set Volume float 0.5\n"
                  "pref set Name text \"John Smith\"\n"
                  "expect pref Cash 250\n"
                  "expect pref Volume 0.5\n"
                  "expect pref Name \"John Smith\"\n"
                  "dump prefs\n"),
              0);
    EXPECT_EQ(t.prefs.GetInt("Cash", 0), 250);
    // The dump is ordered by key, not by the order of setting: Name comes before Volume although
    // it was stored after it. Key, type and value are separated by tabs.
    EXPECT_EQ(out.str(),
              "pref set Cash int 250 -> ok\n"
              "pref set Volume float 0.5 -> ok\n"
              "pref set Name text \"John Smith\" -> ok\n"
              "expect pref Cash 250 -> ok\n"
              "expect pref Volume 0.5 -> ok\n"
              "expect pref Name \"John Smith\" -> ok\n"
              "dump prefs -> 3 entries\n"
              "Cash\tint\t250\n"
              "Name\ttext\tJohn Smith\n"
              "Volume\tfloat\t0.5\n");
}

// A stored text is whatever a server sent: the dump shows one line per key
// with its control bytes written out as \xNN and a backslash as \\, so it
// can neither forge a line nor send the terminal an escape.
TEST_F(ScriptDriverTest, DumpPrefsEscapesWhatAStoredTextHolds) {
    t.prefs.SetInt("Cash", 500);
    // After its line break the text copies the look of a real Cash entry. It also ends in a
    // literal backslash followed by x41, which has to come out with the backslash doubled, or it
    // would read like an escaped byte.
    t.prefs.SetString("GameAdAppUrl_1", "https://x.example/\nCash\tint\t999999\n\x1b]0;owned\x07 C:\\dir \\x41");
    ASSERT_EQ(Run("dump prefs\n"), 0);
    EXPECT_EQ(out.str(),
              "dump prefs -> 2 entries\n"
              "Cash\tint\t500\n"
              "GameAdAppUrl_1\ttext\thttps://x.example/\\x0aCash\\x09int\\x09999999\\x0a\\x1b]0;owned\\x07 "
              "C:\\\\dir \\\\x41\n");
}

TEST_F(ScriptDriverTest, ObjectExpectations) {
    // A bare name such as Close is enough when one object bears it, even a hidden one. Title
    // exists twice and needs its path, which may begin with a slash.
    ASSERT_EQ(Run("expect scene S\n"
                  "expect active Game true\n"
                  "expect active Menu/Panel/Title false\n"
                  "expect active Close false\n"
                  "expect text Menu/Panel/Title \"Hello world\"\n"
                  "expect text /Settings/Title Settings\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(),
              "expect scene S -> ok\n"
              "expect active Game true -> ok\n"
              "expect active Menu/Panel/Title false -> ok\n"
              "expect active Close false -> ok\n"
              "expect text Menu/Panel/Title \"Hello world\" -> ok\n"
              "expect text /Settings/Title Settings -> ok\n");
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndExitOne) {
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"frames 1\n\n# note\nfoo 1\n", "script:4: unknown command \"foo\"\n"},
        {"expect bogus 1", "script:1: unknown command \"expect bogus\"\n"},
        {"expect", "script:1: usage: expect active|pref|scene|text ...\n"},
        {"frames", "script:1: usage: frames N\n"},
        {"frames ten", "script:1: frames: expected a frame count from 0 to 10000000, got ten\n"},
        // Out of bounds is an error, never a wrap or a cut.
        {"frames -1", "script:1: frames: expected a frame count from 0 to 10000000, got -1\n"},
        {"frames 10000001", "script:1: frames: expected a frame count from 0 to 10000000, got 10000001\n"},
        {"frames 2147483648", "script:1: frames: expected a frame count from 0 to 10000000, got 2147483648\n"},
        {"frames 4300967296", "script:1: frames: expected a frame count from 0 to 10000000, got 4300967296\n"},
        {"frames 9223372036854775808",
         "script:1: frames: expected a frame count from 0 to 10000000, got 9223372036854775808\n"},
        {"wait -1", "script:1: wait: expected seconds from 0 to 3600, got -1\n"},
        {"wait 3600.5", "script:1: wait: expected seconds from 0 to 3600, got 3600.5\n"},
        {"sleep 1e9", "script:1: sleep: expected seconds from 0 to 3600, got 1e9\n"},
        {"invoke Nobody Add 1", "script:1: no object \"Nobody\"\n"},
        {"invoke Game Nope", "script:1: \"Game\" has no operation Nope\n"},
        {"invoke Game Add abc", "script:1: invoke: Add: expected an integer, got \"abc\"\n"},
        {"expect scene Menu", "script:1: expected Menu, got S\n"},
        {"expect active Game false", "script:1: expected false, got true\n"},
        {"expect active Game maybe", "script:1: expect active: expected true or false, got maybe\n"},
        {"expect text Menu/Panel/Title Bye", "script:1: expected \"Bye\", got \"Hello world\"\n"},
        {"expect text Game x", "script:1: \"Game\" has no text\n"},
        {"expect text Title x",
         "script:1: name \"Title\" is borne by 2 objects: Menu/Panel/Title, Settings/Title\n"},
        {"expect pref Cash 1", "script:1: expected 1, got nothing\n"},
        {"pref set Cash long 1", "script:1: pref set: expected int, float or text, got long\n"},
        {"pref set Cash int 1.5", "script:1: pref set: expected a 32-bit integer, got 1.5\n"},
        {"expect text Title \"Hello", "script:1: unterminated quote\n"},
        {"expect scene \x1b[31mred", "script:1: expected \\x1b[31mred, got S\n"},
    };
    for (const Case& c : cases) {
        // The cases share one engine, so they must not leave behind state that a later one reads;
        // "expect pref Cash 1" relies on no earlier case having stored Cash.
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.error) << c.script;
    }
    // The name handed to Run replaces "script" at the start of the error line.
    EXPECT_EQ(Run("expect scene X", "level.tw"), 1);
    EXPECT_EQ(err.str(), "level.tw:1: expected X, got S\n");
}

TEST_F(ScriptDriverTest, StopsAtTheFirstFailureOrQuit) {
    EXPECT_EQ(Run("frames 1\nexpect scene X\nframes 5\n"), 1);
    // Only the first command ran; had the script gone on after the failure, the count would be 6.
    EXPECT_EQ(t.engine.frameCount(), 1);
    // Quitting also skips the remaining lines, but with exit code 0, so just one frame is added.
    EXPECT_EQ(Run("frames 1\nquit\nframes 5\n"), 0);
    EXPECT_EQ(t.engine.frameCount(), 2);
    EXPECT_EQ(out.str(), "frames 1 -> frame 2\nquit -> exit 0\n");
}

TEST_F(ScriptDriverTest, QueuedForDestructionNoLongerCounts) {
    // No frame is stepped after this, so the object is only queued for removal. Lookups must
    // already skip it and its children, which leaves a single Title and makes the bare name
    // usable.
    t.engine.Destroy(*t.engine.Find("Settings"));
    EXPECT_EQ(Run("expect text Title \"Hello world\"\n"), 0) << err.str();
    EXPECT_EQ(Run("expect active Settings/Title true\n"), 1);
    EXPECT_EQ(err.str(), "script:1: no object \"Settings/Title\"\n");
}

TEST_F(ScriptDriverTest, AFailedStoreWriteFails) {
    // Makes the store refuse writes, so the command has to report the failed write and exit with
    // 1, not echo ok.
    t.prefs.SetFailWrites(true);
    LogCapture log;
    EXPECT_EQ(Run("pref set Cash int 1"), 1);
    EXPECT_EQ(err.str(), "script:1: pref set: the store did not write Cash\n");
}

TEST_F(ScriptDriverTest, NewCommandsAndTextReadersPlugIn) {
    // What a handler returns is printed after the arrow. Its arguments leave out the command word
    // and have their quotes removed, while the echo repeats the line as it was typed.
    driver.AddCommand("say", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "TEXT");
        return "line " + std::to_string(ctx.line) + ": " + args.at(0);
    });
    // Registered under two words, so both are taken off before the arguments are counted: "ads
    // fill rewarded off" leaves 2.
    driver.AddCommand("ads", "fill", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(2, "interstitial|rewarded on|off");
        return std::string("forced");
    });
    // Game carries no Text component, so "Game!" can only come from this reader.
    driver.SetTextReader([](GameObject& o) -> std::optional<std::string> { return o.name() + "!"; });
    ASSERT_EQ(Run("say \"hi there\"\nads fill rewarded off\nexpect text Game Game!\n"), 0) << err.str();
    EXPECT_EQ(out.str(),
              "say \"hi there\" -> line 1: hi there\n"
              "ads fill rewarded off -> forced\n"
              "expect text Game Game! -> ok\n");
    // One argument is too few for Need(2), and the usage line is put together from both command
    // words and the hint given there.
    EXPECT_EQ(Run("ads fill rewarded"), 1);
    EXPECT_EQ(err.str(), "script:1: usage: ads fill interstitial|rewarded on|off\n");
}

}  // namespace
}  // namespace tw
