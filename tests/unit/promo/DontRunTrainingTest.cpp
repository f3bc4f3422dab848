// The remote training switch: the matching rule, the flag's spelling, the
// unconfigured identifier, and the download over a local server.
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "NetSettle.h"
#include "TestEngine.h"
#include "game/training/DontRunTraining.h"
#include "platform/AppFacts.h"
#include "platform/Log.h"

namespace tw {
namespace {

// Tests the downloaded setting that can turn training off for this app. The fixture points the
// component at a local server and loads it into a scene; a test then serves a settings document,
// runs the download routine until the network is idle and reads `_trainingRun` and the log. The
// switch starts on, and a failed download leaves it as it was.
constexpr const char* kId = "com.tarnwick.sniper";

struct DontRunTrainingTest : ::testing::Test {
    DontRunTrainingTest() {
        // Both facts are set before the scene loads, so the component finds them in place when it
        // forms its settings address.
        AppFacts::Of(t.engine).bundleIdentifier = kId;
        AppFacts::Of(t.engine).contentServer = server.Url();
        t.Load("Splash", [](Engine& e) { e.CreateObject("DontRunTraining").AddComponent<DontRunTraining>(); });
        t.Frames(1);
        d = DontRunTraining::instance();
    }
    // Serves `doc`, runs the download routine to its end.
    void Load(const std::string& doc) {
        server.Serve(DontRunTraining::kSettingsPath, doc, "text/plain");
        // Starting the routine only begins the download; the switch may be read once SettleNet has
        // run it to its end.
        d->StartRoutine(d->LoadFile(d->file));
        test::SettleNet(t.engine);
    }
    // Declared before the engine, so it is destroyed after it and outlives any transfer the engine
    // still holds.
    test::LocalHttpServer server;
    test::TestEngine t;
    DontRunTraining* d = nullptr;
};

TEST_F(DontRunTrainingTest, StartsOnWithTheSettingsAddress) {
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->_trainingRun);
    EXPECT_EQ(d->file, server.Url("/GamesData/Tarnwick/Tarnwick-gameSettings.txt"));
}

TEST_F(DontRunTrainingTest, DocumentsDecideTheSwitch) {
    struct Case {
        const char* name;
        std::string doc;
        bool result;
        const char* warning;  // nullptr: none
    };
    // Asks for "False" under another app's id, so the switch would go off if rows were applied
    // without matching the id.
    const std::string other = R"({"appId": "com.other.game", "trainingRun": "False"})";
    const Case cases[] = {
        {"last matching row wins",
         std::string(R"({"gameSetting": [{"appId": ")") + kId + R"(", "trainingRun": "False"}, {"appId": ")" + kId +
             R"(", "trainingRun": "True"}]})",
         true, nullptr},
        {"lower case false, spaces", std::string(R"({"gameSetting": [{"appId": ")") + kId + R"(", "trainingRun": "  false "}]})",
         false, nullptr},
        {"missing flag is false", std::string(R"({"gameSetting": [{"appId": ")") + kId + R"("}]})", false, nullptr},
        {"no row for this app", R"({"gameSetting": [)" + other + "]}", true, nullptr},
        {"no", std::string(R"({"gameSetting": [{"appId": ")") + kId + R"(", "trainingRun": "no"}]})", true,
         "File was not in correct format"},
        {"zero", std::string(R"({"gameSetting": [{"appId": ")") + kId + R"(", "trainingRun": "0"}]})", true,
         "File was not in correct format"},
        {"rows before a bad one stay applied",
         std::string(R"({"gameSetting": [{"appId": ")") + kId + R"(", "trainingRun": "False"}, {"appId": ")" + kId +
             R"(", "trainingRun": "maybe"}]})",
         false, "File was not in correct format"},
        {"not JSON", "{gameSetting", true, "File was not in correct format"},
    };
    for (const auto& c : cases) {
        // All cases share one component, and several leave the switch off. Without this reset the
        // "no row for this app" case would inherit false from the case before it.
        d->_trainingRun = true;
        LogCapture log;
        Load(c.doc);
        EXPECT_EQ(d->_trainingRun, c.result) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.name;
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warning ? 1 : 0) << c.name;
    }
}

TEST_F(DontRunTrainingTest, UnconfiguredOrShortIdentifier) {
    const std::string doc = R"({"gameSetting": [{"appId": "com.Company.Game", "trainingRun": "False"}]})";
    // The document has a row for exactly this identifier and asks for "False", so the switch
    // staying on shows that the identifier was rejected before the rows were applied.
    AppFacts::Of(t.engine).bundleIdentifier = "com.Company.Game";
    {
        LogCapture log;
        Load(doc);
        EXPECT_TRUE(log.Contains("Bundle Identifier Not Found "));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(d->_trainingRun);
    }
    // With only two parts the identifier ends in the format warning, although the document is the
    // same well-formed one.
    AppFacts::Of(t.engine).bundleIdentifier = "com.short";
    LogCapture log;
    Load(doc);
    EXPECT_TRUE(log.Contains("File was not in correct format"));
}

TEST_F(DontRunTrainingTest, DownloadFailureWarns) {
    LogCapture log;
    // Nothing is served at this address, so the server answers 404 and the switch keeps its
    // starting value.
    d->StartRoutine(d->LoadFile(server.Url("/missing.txt")));
    test::SettleNet(t.engine);
    EXPECT_TRUE(log.Contains("Could not download config file HTTP error 404"));
    EXPECT_TRUE(d->_trainingRun);
}

}  // namespace
}  // namespace tw
