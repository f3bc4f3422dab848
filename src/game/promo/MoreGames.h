#pragma once
// The more-games strip: its first three children show the cached icons of
// the advertised games, one at a time as a carousel; a tap opens the game's
// store link. Missing icons make the catalogue download them again. Lives
// with its scene.
#include <optional>
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"

class MoreGames final : public tw::Behaviour<MoreGames> {
public:
    static void Bind(tw::Operations<MoreGames>& ops);

    void Awake() override;
    void Start() override;
    // A deactivated strip's routines stop, its waiting retry with them.
    void OnDisable() override { retryWaiting_ = false; }

    void LoadMoreGameAdvertismentData();
    std::optional<std::string> LoadImage(const std::string& path);
    tw::Routine DownloadIconImageAgain();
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
    // One retry waits at a time, however often the icons are reloaded.
    bool retryWaiting_ = false;
};
