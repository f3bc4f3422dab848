#pragma once
// The cross-promotion module against a local content server: a data folder,
// a store that outlives each app run, the maker's catalogue and pictures,
// and app runs started and ended at will.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "LocalHttpServer.h"
#include "NetSettle.h"
#include "TempFolder.h"
#include "TestPng.h"
#include "engine/io/DataFiles.h"
#include "engine/store/MemoryPrefs.h"
#include "game/promo/AutoRunScript.h"
#include "game/promo/CheckForUpdate.h"
#include "platform/AppFacts.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Ui.h"
#include "scenes/MoreGamesStrip.h"

namespace tw::test {

inline constexpr const char* kAppId = "com.tarnwick.sniper";
inline constexpr const char* kDeveloperPage = "https://play.example/store/apps/developer?id=Tarnwick";
inline constexpr const char* kCataloguePath = "/GamesData/Tarnwick/Tarnwick-android-ads.txt";

class PromoWorld {
public:
    ~PromoWorld() { EndRun(); }

    // A row for a game of the maker whose pictures this server holds.
    static Json GameRow(const std::string& appId, PromoWorld& w) {
        return Json{{"version", 1},
                    {"appId", appId},
                    {"appIconUrl", w.server.Url("/img/" + appId + "/icon.png")},
                    {"appFGUrl_l", w.server.Url("/img/" + appId + "/fg_l.png")},
                    {"appFGUrl_p", w.server.Url("/img/" + appId + "/fg_p.png")},
                    {"appUrl", "https://play.example/store/apps/details?id=" + appId}};
    }
    // This app's row advertising three games, and those games' rows; the
    // pictures are served (distinct sizes per game and kind).
    std::string Catalogue(int version, const std::string& ad1 = "game.one", const std::string& ad2 = "game.two",
                          const std::string& ad3 = "game.three", bool withOwnRow = true) {
        Json rows = Json::array();
        if (withOwnRow) rows.push_back({{"version", version}, {"appId", kAppId}, {"ad1", ad1}, {"ad2", ad2}, {"ad3", ad3}});
        int n = 0;
        for (const std::string game : {"game.one", "game.two", "game.three"}) {
            rows.push_back(GameRow(game, *this));
            ++n;
            server.Serve("/img/" + game + "/icon.png", MakePng(10 + n, 10 + n));
            server.Serve("/img/" + game + "/fg_l.png", MakePng(40 + n, 20));
            server.Serve("/img/" + game + "/fg_p.png", MakePng(20, 40 + n));
        }
        return Json{{"gameInfo", rows}}.dump();
    }
    void ServeCatalogue(const std::string& body) { server.Serve(kCataloguePath, body, "text/plain"); }

    // Starts an app run: the scene (with a more-games strip unless told
    // otherwise), then the start-up hook, as the platform does.
    Engine& StartRun(bool withStrip = true, std::uint64_t seed = 1) {
        EndRun();
        engine.emplace(EngineConfig{.prefs = &prefs, .seed = seed});
        Engine& e = *engine;
        Files::SetPersistentDataPath(e, dir.path());
        auto& facts = AppFacts::Of(e);
        facts.bundleIdentifier = bundleIdentifier;
        facts.contentServer = server.Url();
        facts.developerPageUrl = kDeveloperPage;
        facts.screenSize = screen;
        e.RegisterScene("Menu", [withStrip](Engine& en) {
            auto& canvas = en.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            if (withStrip) Scenes::BuildMoreGamesStrip(en, canvas, {500, -250});
        });
        e.LoadSceneNow("Menu");
        AutoRunScript::OnRuntimeMethodLoad(e);
        return e;
    }
    void EndRun() { engine.reset(); }

    // Runs frames until every download of this run is over.
    void Settle() { SettleNet(*engine); }
    int PictureRequests() const {
        int n = 0;
        for (const std::string game : {"game.one", "game.two", "game.three"}) {
            for (const char* kind : {"icon", "fg_l", "fg_p"}) n += server.Requests("/img/" + game + "/" + kind + ".png");
        }
        return n;
    }
    std::string File(const std::string& name) const { return (dir.path() / name).string(); }
    std::string DataPath() { return Files::PersistentDataPath(*engine); }

    TempFolder dir;
    LocalHttpServer server;
    MemoryPrefs prefs;
    std::optional<Engine> engine;
    std::string bundleIdentifier = kAppId;
    ui::Vec2 screen{1280, 800};
};

}  // namespace tw::test
