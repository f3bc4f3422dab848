#pragma once
// The more-games strip: its first three children show the cached icons of
// the advertised games, one at a time as a carousel; a tap opens the game's
// store link. Missing icons make the catalogue download them again. Icons
// are decoded off the main thread: a slot shows the placeholder icon until
// its picture is decoded. Both
// cycles run on the scene root's MoreGamesClock, so hiding the strip with its
// screen does not stop them. Lives with its scene.
#include <optional>
#include <string>

#include "game/promo/CacheFile.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"

class MoreGames final : public tw::Behaviour<MoreGames> {
public:
    static void Bind(tw::Operations<MoreGames>& ops);

    void Awake() override;
    void Start() override;

    void LoadMoreGameAdvertismentData();
    std::optional<std::string> LoadImage(const std::string& path);
    tw::Routine DownloadIconImageAgain();
    // The retry, started where hiding the strip does not stop it.
    void StartIconRetry();
    void UpdateMoreGameIcon();
    void GoToGameStore(int id);
    void ShowAd();
    void CloseAd();

    tw::Ref<tw::ui::Image> appIcon_1;
    tw::Ref<tw::ui::Image> appIcon_2;
    tw::Ref<tw::ui::Image> appIcon_3;
    bool callForUpdate = false;
    int counter = -1;

private:
    tw::ui::Image& Icon(int slot) const;
    void ShowPlaceholder(int slot);
    void IconDecoded(int slot, int load, const Promo::CachedPicture& picture);
    // One retry waits at a time, however often the icons are reloaded.
    bool retryWaiting_ = false;
    // The latest load of each slot: a decode finishing after a newer load
    // of its slot is dropped.
    int loads_[3] = {0, 0, 0};
};
