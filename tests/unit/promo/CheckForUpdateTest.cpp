// The catalogue and picture cache against a local content server: the
// version gate across app runs, slot matching, the retry flag, failures of
// the server, and the log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "PromoWorld.h"
#include "engine/core/BackgroundWait.h"
#include "platform/Background.h"
#include "platform/Log.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::PromoWorld;

// Runs the promo update check end to end: a test prepares a PromoWorld with its catalogue, stored
// prefs and server behaviour, starts a run and lets it settle. It then compares request counts,
// prefs, files in the cache folder and captured log lines with what the catalogue should have
// caused. Everything has to be served and seeded before StartRun, and a LogCapture has to exist
// before the lines it is meant to catch. Prefs, cache folder and request counters belong to the
// world, so they carry over when one world starts a second run.
const char* const kCacheFiles[] = {"icon_1.jpg", "fg_l_1.jpg", "fg_p_1.jpg", "icon_2.jpg", "fg_l_2.jpg",
                                   "fg_p_2.jpg", "icon_3.jpg", "fg_l_3.jpg", "fg_p_3.jpg"};

TEST(CheckForUpdateTest, VersionGateAcrossTwoRuns) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    {
        // The capture lives in its own block so that it ends before the second run and its counts
        // cover the first run alone.
        LogCapture log;
        Engine& e = w.StartRun();
        w.Settle();
        // Three slots with three pictures each (icon, fg_l, fg_p) make 9 requests.
        EXPECT_EQ(w.PictureRequests(), 9);
        EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", 0), 3);
        EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "https://play.example/store/apps/details?id=game.one");
        EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_2", ""), "https://play.example/store/apps/details?id=game.two");
        EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_3", ""), "https://play.example/store/apps/details?id=game.three");
        for (const char* name : kCacheFiles) EXPECT_TRUE(fs::is_regular_file(w.File(name))) << name;
        // The cache holds the bytes as served.
        EXPECT_EQ(Files::ReadAllBytes(e, w.File("icon_2.jpg")), test::MakePng(12, 12));
        // The success lines are counted exactly because one missing or doubled line would point to
        // a picture lost or saved twice: 9 pictures, 9 lines.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        int success = 0;
        for (const auto& line : log.lines()) success += line.text == "Success";
        EXPECT_EQ(success, 9);
        // The log shows paths with backslashes, so the expected text gets the same replacement
        // before it is searched for.
        std::string saved = "Saved Data to: " + w.DataPath() + "/fg_p_3.jpg";
        for (char& c : saved) c = c == '/' ? '\\' : c;
        EXPECT_TRUE(log.Contains(saved)) << saved;
    }
    // The stored version is now 3 and the catalogue still says 3, so this run stops after reading
    // the catalogue. The counters run on over both runs: the catalogue goes from 1 to 2 while the
    // pictures stay at 9.
    w.StartRun();
    w.Settle();
    EXPECT_EQ(w.server.Requests(test::kCataloguePath), 2) << "every run fetches the catalogue";
    EXPECT_EQ(w.PictureRequests(), 9) << "but no picture again";
}

// Which games land in which slot: every slot is tested against every row,
// so one game may fill two slots, and a game the catalogue lacks fills none.
TEST(CheckForUpdateTest, SlotsFollowTheOwnRow) {
    struct Case {
        const char* name;
        std::string ad1, ad2, ad3;
        // Slots expected to end up with an icon and a stored link; a slot not listed must have
        // neither.
        std::vector<int> filled;
    };
    const Case cases[] = {
        {"same game in slots 1 and 3", "game.two", "game.one", "game.two", {1, 2, 3}},
        {"a game missing from the catalogue", "game.one", "game.none", "game.three", {1, 3}},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, since a stored version or a cached icon from the first case
        // would decide the outcome of the second.
        PromoWorld w;
        w.ServeCatalogue(w.Catalogue(2, c.ad1, c.ad2, c.ad3));
        Engine& e = w.StartRun();
        w.Settle();
        for (int slot = 1; slot <= 3; ++slot) {
            const bool want = std::find(c.filled.begin(), c.filled.end(), slot) != c.filled.end();
            const std::string s = std::to_string(slot);
            EXPECT_EQ(fs::exists(w.File("icon_" + s + ".jpg")), want) << c.name << " slot " << slot;
            // The default "none" makes an absent key visible: a slot that was never filled reads
            // back as the default, a filled one as its link.
            EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_" + s, "none") != "none", want) << c.name << " slot " << slot;
        }
        // Downloads are counted by slot, not by game. The first case fills {1, 2, 3} and makes 9
        // requests although slots 1 and 3 show the same game; the second fills {1, 3} and makes 6.
        EXPECT_EQ(w.PictureRequests(), 3 * static_cast<int>(c.filled.size()));
        // True for the first case only, where both slots name game.two and so must hold the same
        // icon bytes and the same link.
        if (c.ad1 == c.ad3) {
            EXPECT_EQ(Files::ReadAllBytes(e, w.File("icon_1.jpg")), Files::ReadAllBytes(e, w.File("icon_3.jpg")));
            EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), e.prefs().GetString("GameAdAppUrl_3", ""));
        }
    }
}

// A game listed twice: its last row fills the slot, with one set of
// downloads, however many copies a catalogue holds.
TEST(CheckForUpdateTest, RepeatedGameRowsDownloadOnce) {
    PromoWorld w;
    Json doc = Json::parse(w.Catalogue(2));
    // Differs from the other game.one rows in its icon and link only, so those two values show
    // which row won, while the fg pictures keep their usual addresses.
    Json last = PromoWorld::GameRow("game.one", w);
    last["appIconUrl"] = w.server.Url("/img/last/icon.png");
    last["appUrl"] = "https://play.example/last";
    w.server.Serve("/img/last/icon.png", test::MakePng(3, 3));
    auto& rows = doc["gameInfo"];
    // With the catalogue's four rows and the last one this makes 505 rows, which stays below the
    // row count that the "too many rows" case gets refused for.
    for (int i = 0; i < 500; ++i) rows.push_back(PromoWorld::GameRow("game.one", w));
    rows.push_back(last);
    w.ServeCatalogue(doc.dump());
    Engine& e = w.StartRun();
    w.Settle();
    // These 8 and the single request for the last row's icon, checked next, add up to the usual 9.
    // If the duplicates were downloaded as well, the count would run into the hundreds.
    EXPECT_EQ(w.PictureRequests(), 8) << "slot 1 takes its icon from the last row";
    EXPECT_EQ(w.server.Requests("/img/last/icon.png"), 1);
    EXPECT_EQ(Files::ReadAllBytes(e, w.File("icon_1.jpg")), test::MakePng(3, 3));
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "https://play.example/last");
}

TEST(CheckForUpdateTest, NoOwnRowOnAFreshDeviceDownloadsNothing) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(5, "game.one", "game.two", "game.three", /*withOwnRow=*/false));
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 0);
    // Read with -1 as the default, so that a stored 0 could be told from a key that was never
    // written.
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", -1), -1) << "version 0 equals the default: nothing stored";
}

TEST(CheckForUpdateTest, DownloadAgainIgnoresTheVersion) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    // Storing the catalogue's own version beforehand closes the gate, so the first pass fetches no
    // picture and the 9 counted at the end all come from the flag.
    w.prefs.SetInt("AdvertismentVersion", 3);
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 0);
    auto& check = e.Find("CheckForUpdate")->Get<CheckForUpdate>();
    // The flag has to be set before the call. The stored version still equals the catalogue's, so
    // without the flag the call would again download nothing.
    check.downloadImageAgain = true;
    check.UpdateGameInfoForUsing();
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 9);
}

TEST(CheckForUpdateTest, CatalogueFailuresLogOneWarningAndKeepTheCache) {
    struct Case {
        const char* name;
        // Prepares the failure in a world that is already seeded, before the run starts. The "not
        // found" case does nothing here, because a path that was never served answers 404.
        std::function<void(PromoWorld&)> serve;
        // Looked for anywhere in the log, so a case can give just the stable start of a message
        // and leave out the part that depends on the network error.
        const char* warning;
    };
    const Case cases[] = {
        {"server down", [](PromoWorld& w) { w.server.Stop(); }, "Could not download config file "},
        {"not found", [](PromoWorld&) {}, "Could not download config file HTTP error 404"},
        {"truncated", [](PromoWorld& w) { w.server.Truncated(test::kCataloguePath, R"({"gameInfo": [)"); },
         "Could not download config file "},
        {"huge", [](PromoWorld& w) { w.server.Unannounced(test::kCataloguePath, HttpRequest::kDocumentLimit + 1); },
         "Could not download config file response body larger than"},
        {"not JSON", [](PromoWorld& w) { w.ServeCatalogue("<html>oops</html>"); }, "File was not in correct format"},
        {"wrong type", [](PromoWorld& w) { w.ServeCatalogue(R"({"gameInfo": [{"version": "3"}]})"); },
         "File was not in correct format"},
        {"too deep", [](PromoWorld& w) { w.ServeCatalogue(std::string(100000, '[') + std::string(100000, ']')); },
         "File was not in correct format"},
        {"too many rows",
         [](PromoWorld& w) {
             std::string rows = R"({"gameInfo": [)";
             // The loop includes 1000, so it writes 1001 empty rows; the comma goes before every
             // row but the first to keep the JSON valid.
             for (int i = 0; i <= 1000; ++i) rows += i ? ",{}" : "{}";
             w.ServeCatalogue(rows + "]}");
         },
         "File was not in correct format"},
    };
    for (const auto& c : cases) {
        PromoWorld w;
        // An old link and an old picture stand for an earlier good run; both must come through the
        // failure unchanged.
        w.prefs.SetString("GameAdAppUrl_1", "https://play.example/old");
        // The folder has to be made first, because opening an ofstream does not create missing
        // directories.
        fs::create_directories(w.dir.path());
        std::ofstream(w.File("icon_1.jpg")) << "old picture";
        c.serve(w);
        LogCapture log;
        Engine& e = w.StartRun();
        w.Settle();
        EXPECT_TRUE(log.Contains(c.warning)) << c.name;
        int catalogueLines = 0;
        for (const auto& line : log.lines()) {
            // Matches both kinds of warning, the download one through "config file" and the parse
            // one through "format". A failure reported by both would therefore count 2 and fail
            // the check for exactly one line.
            catalogueLines += line.text.find("config file") != std::string::npos || line.text.find("format") != std::string::npos;
        }
        EXPECT_EQ(catalogueLines, 1) << c.name;
        EXPECT_EQ(w.PictureRequests(), 0) << c.name;
        EXPECT_EQ(Files::ReadAllBytes(e, w.File("icon_1.jpg")), "old picture") << c.name;
        EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "https://play.example/old") << c.name;
    }
}

// The catalogue is read on a worker: the frame it arrives in hands it over
// and goes on, and a later frame applies it. Its many-row refusal is made
// there too, and keeps the cache.
TEST(CheckForUpdateTest, TheCatalogueIsReadOffTheMainThreadAndAppliedLater) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    Engine& e = w.StartRun(/*withStrip=*/false);
    // Single steps instead of Settle, which would run past the moment between arrival and applying
    // that this test looks at.
    e.Step();  // the catalogue is requested
    ASSERT_TRUE(net::WaitForTransfers(e, std::chrono::seconds(20)));
    e.Step();  // its body is delivered...
    e.Step();  // ...and handed to a worker
    EXPECT_EQ(Background::Busy(e), 1);
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", -1), -1) << "not applied on the frame it arrived";
    // The finished worker changes no pref by itself; its result is taken up by a frame on the main
    // thread, which is why steps follow this wait.
    ASSERT_TRUE(WaitForBackground(e, std::chrono::seconds(20)));
    e.Step();
    e.Step();
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", -1), 3);
    w.Settle();
    EXPECT_EQ(w.PictureRequests(), 9);
}

TEST(CheckForUpdateTest, UnconfiguredIdentifierAppliesNothing) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    // Set before the run starts. The catalogue itself is good and newer than anything stored, so
    // the identifier alone is what stops it, with a single error line.
    w.bundleIdentifier = "com.Company.ProductName";
    LogCapture log;
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_TRUE(log.Contains("Bundle Identifier Not Found "));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(w.PictureRequests(), 0);
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", -1), -1);
}

TEST(CheckForUpdateTest, NoStripInTheSceneIsLogged) {
    PromoWorld w;
    w.ServeCatalogue(w.Catalogue(3));
    LogCapture log;
    Engine& e = w.StartRun(/*withStrip=*/false);
    w.Settle();
    EXPECT_TRUE(log.Contains("no MoreGames strip in the scene"));
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", 0), 3) << "the downloads still happen";
}

// Whatever the catalogue names, only https: (or this machine's http) is
// fetched and only the fixed cache names are written.
TEST(CheckForUpdateTest, HostileCatalogueWritesOnlyTheFixedNames) {
    PromoWorld w;
    Json rows = Json::array();
    // The app's own row points slot 1 at the row below, while "../../evil" in slot 2 matches no
    // appId and so never becomes part of a path or a request.
    rows.push_back({{"version", 4}, {"appId", test::kAppId}, {"ad1", "evil"}, {"ad2", "../../evil"}, {"ad3", ""}});
    // Each picture address fails in its own way: a file: link and plain http to another host are
    // refused before any request, while the third is http to this machine, gets through that check
    // and ends in a 404.
    rows.push_back({{"version", 1},
                    {"appId", "evil"},
                    {"appIconUrl", "file:///etc/passwd"},
                    {"appFGUrl_l", "http://content.example/fg.png"},
                    {"appFGUrl_p", w.server.Url("/../../etc/passwd")},
                    {"appUrl", "javascript:alert(1)"}});
    w.ServeCatalogue(Json{{"gameInfo", rows}}.dump());
    LogCapture log;
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_TRUE(log.Contains("Error: refused a link that is not https: file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Error: refused a link that is not https: http://content.example/fg.png"));
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(w.dir.path())) names.push_back(f.path().filename().string());
    // Reading names.front() is fine here, since gtest evaluates the streamed message only when the
    // check fails, and then the list holds at least one name.
    EXPECT_TRUE(names.empty()) << names.front();
    EXPECT_TRUE(log.Contains("Error: HTTP error 404")) << "a climbing path stays on the server's own folder";
    // The stored link is kept as the catalogue says, but never opened.
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "javascript:alert(1)");
}

// A catalogue row holding a text over 2,048 bytes is refused: its link is
// not stored and its pictures are not fetched, with one warning line for
// the catalogue; the slot keeps what it had. 2,048 bytes pass.
TEST(CheckForUpdateTest, ARowWithATextOver2048BytesIsRefusedWithOneWarning) {
    PromoWorld w;
    Json doc = Json::parse(w.Catalogue(3));
    auto& rows = doc["gameInfo"];
    const auto padded = [](std::string text, std::size_t bytes) {
        return text + std::string(bytes - text.size(), 'a');
    };
    const std::string longest = padded("https://play.example/three?", 2048);
    // Row 0 is the app's own, so index 2 is game.two. At 2049 bytes the link is one over the
    // bound, and its line break and tabs must not reach the prefs or the log; the warning names
    // only the row and the field.
    rows[2]["appUrl"] = padded("https://play.example/two?\nCash\tint\t999999\n", 2049);
    rows[3]["appUrl"] = longest;
    // No slot names game.four, yet its row is checked and counted too, which is why the warning
    // speaks of 2 rows.
    Json extra = PromoWorld::GameRow("game.four", w);
    extra["appFGUrl_p"] = padded(w.server.Url("/img/four?"), 5000);
    rows.push_back(extra);
    w.ServeCatalogue(doc.dump());
    w.prefs.SetString("GameAdAppUrl_2", "https://play.example/old");
    LogCapture log;
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("2 catalogue rows refused: a text over 2048 bytes (row 2 appUrl, row 4 appFGUrl_p)"));
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_2", ""), "https://play.example/old");
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_3", ""), longest);
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "https://play.example/store/apps/details?id=game.one");
    // Slots 1 and 3 with three pictures each; the refused row for slot 2 adds none.
    EXPECT_EQ(w.PictureRequests(), 6);
    for (const char* kind : {"icon", "fg_l", "fg_p"}) {
        EXPECT_EQ(w.server.Requests(std::string("/img/game.two/") + kind + ".png"), 0) << kind;
    }
    EXPECT_FALSE(fs::exists(w.File("icon_2.jpg")));
    // The version is stored although slot 2 was left out, so a refused row does not hold back the
    // rest of the catalogue.
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", 0), 3);
}

// The app's own row over the bound is refused too: nothing of it is used.
TEST(CheckForUpdateTest, AnOwnRowWithATextOver2048BytesAppliesNothing) {
    PromoWorld w;
    // The long name goes into ad3 of the own row, which is row 0. Refusing that row takes away the
    // version and all three slot names at once, so even the good rows for game.one and game.two
    // have no effect.
    w.ServeCatalogue(w.Catalogue(3, "game.one", "game.two", std::string(2049, 'x')));
    LogCapture log;
    Engine& e = w.StartRun();
    w.Settle();
    EXPECT_TRUE(log.Contains("1 catalogue row refused: a text over 2048 bytes (row 0 ad3)"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(w.PictureRequests(), 0);
    EXPECT_EQ(e.prefs().GetInt("AdvertismentVersion", -1), -1);
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", "none"), "none");
}

// However many rows are refused, the warning stays one short line.
TEST(CheckForUpdateTest, RefusedRowsAreNamedByTheFirstFew) {
    AllGamesInfo info;
    // Row 1 gets 10 bytes and the other five get 2049. The warning gives the full count of 5 but
    // names only rows 0, 2 and 3, by their positions before removal.
    for (int i = 0; i < 6; ++i) info.gameInfo.push_back({.version = i, .appId = std::string(i == 1 ? 10 : 2049, 'x')});
    EXPECT_EQ(RefuseOverlongRows(info),
              "5 catalogue rows refused: a text over 2048 bytes (row 0 appId, row 2 appId, row 3 appId, ...)");
    // The refused rows are taken out of the list passed in, so a second call finds only the short
    // row and returns an empty text.
    ASSERT_EQ(info.gameInfo.size(), 1u);
    EXPECT_EQ(info.gameInfo[0].version, 1);
    EXPECT_EQ(RefuseOverlongRows(info), "");
}

TEST(CheckForUpdateTest, SaveImageLogsBackslashedPathsAndFailures) {
    PromoWorld w;
    // With the server down the run's own check fetches nothing, so any link found later comes from
    // the direct calls below. The capture starts after settling and leaves that failure out.
    w.server.Stop();
    Engine& e = w.StartRun(false);
    w.Settle();
    auto& check = e.Find("CheckForUpdate")->Get<CheckForUpdate>();
    LogCapture log;
    const std::string path = w.DataPath() + "/a/b/icon_1.jpg";
    check.SaveImage(path, "bytes", 1, "https://play.example/one");
    std::string shown = path;
    for (char& c : shown) c = c == '/' ? '\\' : c;
    EXPECT_TRUE(log.Contains("Saved Data to: " + shown));
    // Checks the expected text itself, so the search above cannot pass with a path that was never
    // converted.
    EXPECT_NE(shown.find("\\a\\b\\icon_1.jpg"), std::string::npos);
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_1", ""), "https://play.example/one");

    // A save that fails must not store the link either, or the slot would have a link without its
    // picture.
    check.SaveImage("/etc/tarnwick-icon.jpg", "bytes", 2, "https://play.example/two");
    EXPECT_TRUE(log.Contains("Failed To Save Data to: \\etc\\tarnwick-icon.jpg"));
    EXPECT_TRUE(log.Contains("Error: "));
    EXPECT_EQ(e.prefs().GetString("GameAdAppUrl_2", "none"), "none");
    EXPECT_FALSE(fs::exists("/etc/tarnwick-icon.jpg"));
}

}  // namespace
}  // namespace tw
