#include "game/promo/CheckForUpdate.h"

#include <exception>

#include "game/promo/CacheFile.h"
#include "game/promo/MoreGameKeys.h"
#include "game/promo/MoreGames.h"
#include "game/promo/PictureRefusals.h"
#include "game/promo/RemoteDocument.h"
#include "platform/AppFacts.h"
#include "platform/Files.h"
#include "platform/Log.h"

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;

namespace {
// The identifier of an app whose maker never set it.
constexpr std::string_view kUnconfigured = "com.Company";

// True when the identifier is a real one; throws when it is too short to
// compare, which the catalogue step reports as a bad format.
bool IdentifierConfigured(const std::string& id) {
    if (id.size() < kUnconfigured.size()) throw std::out_of_range("bundle identifier \"" + id + "\" is too short");
    return id.compare(0, kUnconfigured.size(), kUnconfigured) != 0;
}
}  // namespace

void CheckForUpdate::Bind(tw::Operations<CheckForUpdate>& ops) {
    ops.Add("UpdateGameInfoForUsing", &CheckForUpdate::UpdateGameInfoForUsing);
    ops.Add("LoadFile", [](CheckForUpdate& c, const tw::OpArg& arg) {
        c.StartRoutine(c.LoadFile(arg ? *arg : c.file));
    });
}

void CheckForUpdate::Awake() {
    if (!tw::PersistentSingleton<CheckForUpdate>::Register(*this)) return;
    // A desktop run reads the Android catalogue, as the phone game's desktop
    // runs do; with the bare folder it would never find one.
    const auto platform = tw::AppFacts::Of(engine()).platform;
    file = DefaultValues::serverUrl() + (platform == tw::AppPlatform::IPhone ? DefaultValues::iosFile
                                                                              : DefaultValues::androidFile);
}

void CheckForUpdate::Start() {
    downloadImageAgain = false;
    StartRoutine(LoadFile(file));
}

tw::Routine CheckForUpdate::LoadFile(std::string url) {
    // Read on a worker (a catalogue at the download cap takes its time);
    // applied here on a later frame.
    return promo::LoadRemoteDocumentOffThread(engine(), std::move(url), [this](const std::string& body) {
        AllGamesInfo parsed = ParseAllGamesInfo(body);
        // A row with an over-long text is refused before anything of it is
        // stored or fetched; the others apply.
        std::string refused = RefuseOverlongRows(parsed);
        return std::function<void()>([this, parsed = std::move(parsed), refused = std::move(refused)]() mutable {
            allGamesInfo = std::move(parsed);
            if (!refused.empty()) tw::Log::Warning(refused);
            UpdateGameInfoForUsing();
        });
    });
}

void CheckForUpdate::UpdateGameInfoForUsing() {
    const std::string id = tw::AppFacts::Of(engine()).bundleIdentifier;
    if (!IdentifierConfigured(id)) {
        tw::Log::Error("Bundle Identifier Not Found ");
        return;
    }
    // No early exit: the last matching row wins.
    for (const auto& row : allGamesInfo.gameInfo) {
        if (row.appId == id) gameInfoToUse = row;
    }
    auto& prefs = engine().prefs();
    if (prefs.GetInt(PrefabsValues::AdvertismentVersion, 0) != gameInfoToUse.version || downloadImageAgain) {
        prefs.SetInt(PrefabsValues::AdvertismentVersion, gameInfoToUse.version);
        // Every slot against every row, so one game may fill two slots; of
        // several rows for the same game the last one counts, as for the
        // app's own row. One set of downloads per slot: repeated rows must
        // neither race each other into the same files nor multiply the
        // transfers.
        const GameInfo* chosen[3] = {nullptr, nullptr, nullptr};
        for (const auto& row : allGamesInfo.gameInfo) {
            for (int slot = 1; slot <= 3; ++slot) {
                if (gameInfoToUse.Ad(slot) == row.appId) chosen[slot - 1] = &row;
            }
        }
        for (int slot = 1; slot <= 3; ++slot) {
            const GameInfo* row = chosen[slot - 1];
            if (!row) continue;
            prefs.SetString(PrefabsValues::GameAdAppUrlKey(slot), row->appUrl);
            DownloadImage(row->appIconUrl, Promo::CachePath(PrefabsValues::IconFile(slot)), slot, row->appUrl);
            DownloadImage(row->appFGUrl_l, Promo::CachePath(PrefabsValues::LandscapeFile(slot)), slot, row->appUrl);
            DownloadImage(row->appFGUrl_p, Promo::CachePath(PrefabsValues::PortraitFile(slot)), slot, row->appUrl);
        }
    }
    try {
        MoreGames* strip = engine().FindComponent<MoreGames>();
        if (!strip) throw tw::MissingObject("no MoreGames strip in the scene \"" + engine().activeSceneName() + "\"");
        strip->LoadMoreGameAdvertismentData();
    } catch (const std::exception& e) {
        tw::Log::Info(std::string("CheckForUpdate: ") + e.what());
    }
}

void CheckForUpdate::DownloadImage(const std::string& url, const std::string& pathToSaveImage, int id,
                                   const std::string& gameAdAppUrl) {
    // The server would send the same bytes again; a missing picture, by
    // contrast, is asked for at every retry.
    if (PictureRefusals::Of(engine()).Refused(url)) {
        tw::Log::Info("Not downloaded again: the picture of " + url + " was refused in this run");
        return;
    }
    StartRoutine(WaitForImage(tw::Http::Get(engine(), url, tw::HttpBody::Picture), pathToSaveImage, id, gameAdAppUrl));
}

tw::Routine CheckForUpdate::WaitForImage(std::shared_ptr<const tw::HttpRequest> request, std::string path, int id,
                                         std::string gameAdAppUrl) {
    while (!request->isDone) co_await tw::NextFrame();
    if (!request->ok()) {
        tw::Log::Info("Error: " + request->error);
        co_return;
    }
    tw::Log::Info("Success");
    if (Save(path, request->body, id, gameAdAppUrl)) PictureRefusals::Of(engine()).Downloaded(path, request->url);
}

void CheckForUpdate::SaveImage(const std::string& path, const std::string& imageBytes, int id,
                               const std::string& gameAdAppUrl) {
    Save(path, imageBytes, id, gameAdAppUrl);
}

bool CheckForUpdate::Save(const std::string& path, const std::string& imageBytes, int id,
                          const std::string& gameAdAppUrl) {
    auto& e = engine();
    bool written = false;
    const std::string shown = Promo::Backslashed(path);
    try {
        const std::string folder = Promo::FolderOf(path);
        if (!tw::Files::DirectoryExists(e, folder)) tw::Files::CreateDirectory(e, folder);
        tw::Files::WriteAllBytes(e, path, imageBytes);
        written = true;
        tw::Log::Info("Saved Data to: " + shown);
        if (!e.prefs().SetString(PrefabsValues::GameAdAppUrl + std::to_string(id), gameAdAppUrl)) {
            throw tw::FileError("the link of slot " + std::to_string(id) + " could not be stored");
        }
    } catch (const std::exception& ex) {
        tw::Log::Warning("Failed To Save Data to: " + shown);
        tw::Log::Warning(std::string("Error: ") + ex.what());
    }
    return written;
}
