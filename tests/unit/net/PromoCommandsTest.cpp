// The download commands of the script driver and the content-server flag.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "LocalHttpServer.h"
#include "TempFolder.h"
#include "TestEngine.h"
#include "app/GameCommands.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScriptDriver.h"
#include "engine/io/DataFiles.h"
#include "engine/net/NetWait.h"
#include "platform/Http.h"

namespace tw {
namespace {

using std::chrono::steady_clock;

struct PromoCommandsTest : ::testing::Test {
    PromoCommandsTest() {
        // The commands must be registered before Run is called, and the fake clock must be in
        // place before a script waits.
        AddPromoCommands(driver);
        // Sleeping moves the clock on at once.
        driver.SetClock({[this] { return now; }, [this](steady_clock::time_point at) { now = std::max(now, at); }});
        // Points the engine's data folder at the temporary one, which is where the names in
        // "expect file" are looked up.
        Files::SetPersistentDataPath(t.engine, dir.path());
    }
    // Gives 0 when the script passes and 1 when a line fails. The name "script" is what error
    // messages start with, as in "script:1:".
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in, "script");
    }
    test::TempFolder dir;
    test::TestEngine t;
    std::ostringstream out, err;
    // Holds references to the engine and both streams, so it is declared after them: members are
    // built in this order and destroyed in reverse.
    ScriptDriver driver{t.engine, out, err};
    // Moves only when the driver sleeps, and std::max in the clock keeps a wake-up time already
    // past from turning it back.
    steady_clock::time_point now{};
};

TEST_F(PromoCommandsTest, AwaitNetRunsFramesUntilTheTransfersAreHandled) {
    test::LocalHttpServer server;
    server.Serve("/a", "bytes");
    std::shared_ptr<const HttpRequest> held = Http::Get(t.engine, server.Url("/a"), HttpBody::Document);
    // The waiter lets go one frame after the result arrives.
    bool released = false;
    // Once held is reset the first half of the condition fails, so later frames never look through
    // a null pointer.
    t.engine.AddFrameHook(FramePhase::Input, [&] {
        if (held && held->isDone) {
            released = true;
            held.reset();
        }
    });
    // Finished in the background already: the first frame delivers it and
    // the second lets it go.
    ASSERT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
    // The transfer was waited for in real time first, because the script's own clock jumps at each
    // sleep and could use up its limit before a real transfer ends.
    ASSERT_EQ(Run("await net\n"), 0) << err.str();
    EXPECT_TRUE(released);
    EXPECT_EQ(t.engine.frameCount(), 2);
    EXPECT_EQ(Http::Busy(t.engine), 0);
    EXPECT_NE(out.str().find("await net -> "), std::string::npos);
}

TEST_F(PromoCommandsTest, AwaitNetGivesUpAfterThirtySeconds) {
    // A server that takes the connection and never answers.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system pick a free one, and getsockname reads it back for the
    // address below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nothing calls accept: the system completes the connection from the backlog, so the client
    // connects and then waits for a reply.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    auto r = Http::Get(t.engine, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", HttpBody::Document);
    // Letting go of the handle does not end the transfer, which the script still counts as the 1
    // busy.
    r.reset();
    const auto start = now;
    EXPECT_EQ(Run("await net\n"), 1);
    EXPECT_NE(err.str().find("script:1: expected the transfers to finish within 30 s, got 1 still busy"),
              std::string::npos)
        << err.str();
    // Measured on the fake clock, so the test need not last half a minute.
    EXPECT_GE(now - start, std::chrono::seconds(30));
    ::close(listener);
}

TEST_F(PromoCommandsTest, ExpectFile) {
    Files::WriteAllBytes(t.engine, Files::PersistentDataPath(t.engine) + "/icon_1.jpg", "x");
    EXPECT_EQ(Run("expect file icon_1.jpg exists\nexpect file icon_2.jpg missing\n"), 0) << err.str();
    EXPECT_EQ(Run("expect file icon_2.jpg exists\n"), 1);
    EXPECT_NE(err.str().find("expected icon_2.jpg exists, got icon_2.jpg missing"), std::string::npos) << err.str();
    // In turn: a path that climbs out of the data folder, a word that is neither exists nor
    // missing, and no arguments at all.
    for (const char* bad : {"expect file ../prefs.db exists\n", "expect file icon_1.jpg there\n", "expect file\n"}) {
        EXPECT_EQ(Run(bad), 1) << bad;
    }
}

TEST(ContentServerFlag, TakesAnHttpAddress) {
    struct Case {
        std::vector<std::string> args;
        std::string server;  // "!" refused
    };
    // The first case loses its trailing slash. A flag without a value is refused, but leaving the
    // flag out altogether parses well and gives an empty server.
    const Case cases[] = {
        {{"--content-server", "https://content.example/"}, "https://content.example"},
        {{"--content-server", "http://127.0.0.1:8080"}, "http://127.0.0.1:8080"},
        {{"--content-server", "ftp://content.example"}, "!"},
        {{"--content-server", "content.example"}, "!"},
        {{"--content-server"}, "!"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto cl = ParseCommandLine(c.args, error);
        if (c.server == "!") {
            EXPECT_FALSE(cl) << error;
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(cl) << error;
            EXPECT_EQ(cl->contentServer, c.server);
        }
    }
}

}  // namespace
}  // namespace tw
