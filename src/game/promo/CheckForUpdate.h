#pragma once
// The cross-promotion back end: downloads the maker's catalogue, finds this
// app's row and, when its version changed (or a retry asks), caches the
// icon and both feature pictures of the three advertised games and stores
// their store links; then has the scene's more-games strip reload.
#include <memory>
#include <string>

#include "game/promo/GameInfo.h"
#include "platform/Http.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

class CheckForUpdate final : public tw::Behaviour<CheckForUpdate> {
public:
    static CheckForUpdate* instance() { return tw::PersistentSingleton<CheckForUpdate>::instance(); }
    static void Bind(tw::Operations<CheckForUpdate>& ops);

    void Awake() override;
    void Start() override;

    tw::Routine LoadFile(std::string url);
    void UpdateGameInfoForUsing();
    void DownloadImage(const std::string& url, const std::string& pathToSaveImage, int id,
                       const std::string& gameAdAppUrl);
    void SaveImage(const std::string& path, const std::string& imageBytes, int id, const std::string& gameAdAppUrl);

    std::string file;
    bool downloadImageAgain = false;
    AllGamesInfo allGamesInfo;
    GameInfo gameInfoToUse;

private:
    // SaveImage, telling whether the file now holds the bytes.
    bool Save(const std::string& path, const std::string& imageBytes, int id, const std::string& gameAdAppUrl);
    tw::Routine WaitForImage(std::shared_ptr<const tw::HttpRequest> request, std::string path, int id,
                             std::string gameAdAppUrl);
};
