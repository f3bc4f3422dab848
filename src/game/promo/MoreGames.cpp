/*
 * Fills the strip's three icon slots from the cache and cycles through its children.
 * LoadMoreGameAdvertismentData reads the files, and IconDecoded later puts each decoded picture
 * into its slot. A missing file or an unusable picture starts a five-second wait, after which
 * CheckForUpdate downloads again and calls back into LoadMoreGameAdvertismentData. Awake has to
 * bind the icons before any of this, and loads_ and retryWaiting_ keep overlapping loads and waits
 * apart.
 */
#include "game/promo/MoreGames.h"

#include <exception>

#include "game/promo/CacheFile.h"
#include "game/promo/CheckForUpdate.h"
#include "game/promo/CrossPromotion.h"
#include "game/promo/MoreGameKeys.h"
#include "game/promo/MoreGamesClock.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Pictures.h"

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;

namespace {
// Throws instead of returning null, so ShowAd and CloseAd can use the result directly.
CrossPromotion& TheCrossPromotion(tw::Engine& e) {
    if (auto* c = e.FindComponent<CrossPromotion>()) return *c;
    throw tw::MissingObject("no CrossPromotion in the scene");
}
}  // namespace

void MoreGames::Bind(tw::Operations<MoreGames>& ops) {
    ops.Add("LoadMoreGameAdvertismentData", &MoreGames::LoadMoreGameAdvertismentData);
    ops.Add("UpdateMoreGameIcon", &MoreGames::UpdateMoreGameIcon);
    ops.Add("GoToGameStore", &MoreGames::GoToGameStore);
    ops.Add("ShowAd", &MoreGames::ShowAd);
    ops.Add("CloseAd", &MoreGames::CloseAd);
    // Bound to StartIconRetry, not to the routine itself, so that retryWaiting_ is set and the
    // wait runs on the clock.
    ops.Add("DownloadIconImageAgain", [](MoreGames& m, const tw::OpArg&) { m.StartIconRetry(); });
}

void MoreGames::Awake() {
    auto& strip = gameObject();
    // Child order is slot order: children 0, 1 and 2 are slots 1, 2 and 3. A child without an
    // image is only reported when Icon is asked for it.
    appIcon_1 = strip.GetChild(0).GetComponent<tw::ui::Image>();
    appIcon_2 = strip.GetChild(1).GetComponent<tw::ui::Image>();
    appIcon_3 = strip.GetChild(2).GetComponent<tw::ui::Image>();
}

void MoreGames::Start() {
    LoadMoreGameAdvertismentData();
    MoreGamesClock::On(gameObject()).InvokeRepeating(
        [self = tw::Ref<MoreGames>(this)] {
            // The clock sits on the scene root and can outlive the strip, so the strip is held by
            // a reference that is checked at each tick.
            if (MoreGames* m = self.get()) m->UpdateMoreGameIcon();
        },
        1.0f, 3.0f);
}

// Sets the flag but does not test it; LoadMoreGameAdvertismentData and IconDecoded test it before
// calling.
void MoreGames::StartIconRetry() {
    retryWaiting_ = true;
    MoreGamesClock::On(gameObject()).StartRoutine(DownloadIconImageAgain());
}

tw::ui::Image& MoreGames::Icon(int slot) const {
    const tw::Ref<tw::ui::Image>& icon = slot == 1 ? appIcon_1 : slot == 2 ? appIcon_2 : appIcon_3;
    if (!icon) throw tw::MissingObject("MoreGames: the strip's child " + std::to_string(slot - 1) + " has no image");
    return *icon;
}

void MoreGames::ShowPlaceholder(int slot) {
    auto& icon = Icon(slot);
    // The sprite comes first because the colour below is chosen by its name. The new name also
    // tells the next load that this slot no longer shows its cached picture.
    icon.sprite = DefaultValues::icon(slot);
    // Drawn as it is where the strip's scene painted it; a dim tile if not.
    icon.color = tw::Pictures::Of(engine()).Find(icon.sprite.name) ? tw::ui::Color::White()
                                                                   : DefaultValues::placeholderTint;
}

void MoreGames::LoadMoreGameAdvertismentData() {
    callForUpdate = false;
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string fileName = PrefabsValues::IconFile(slot);
        // Counted up before the read, so even a load that finds no file outdates a decode still
        // under way: once the count goes from 1 to 2, IconDecoded drops the result carrying 1.
        const int load = ++loads_[slot - 1];
        auto bytes = LoadImage(Promo::CachePath(fileName));
        if (!bytes) {
            ShowPlaceholder(slot);
            callForUpdate = true;
            continue;
        }
        // A slot already showing this file's picture keeps it while the file
        // is read again (unchanged bytes are not decoded twice); any other
        // waits on the placeholder.
        if (Icon(slot).sprite.name != Promo::CachedPictureName(fileName)) ShowPlaceholder(slot);
        Promo::DecodeCachedPicture(fileName, std::move(*bytes),
                                   [self = tw::Ref<MoreGames>(this), slot, load](const Promo::CachedPicture& picture) {
                                       if (MoreGames* m = self.get()) m->IconDecoded(slot, load, picture);
                                   });
    }
    // Tested after the loop, so three missing icons share one wait.
    if (callForUpdate && !retryWaiting_) StartIconRetry();
}

void MoreGames::IconDecoded(int slot, int load, const Promo::CachedPicture& picture) {
    if (load != loads_[slot - 1]) return;
    if (picture.sprite) {
        Icon(slot).sprite = *picture.sprite;
        Icon(slot).color = tw::ui::Color::White();
        return;
    }
    ShowPlaceholder(slot);
    // Refused bytes from an earlier run's download may be mended by a fresh
    // one; those this run downloaded would only come again.
    if (picture.refusedDownload) return;
    // The load that began this decode may have finished its own check already, so the retry is
    // started from here.
    callForUpdate = true;
    if (!retryWaiting_) StartIconRetry();
}

std::optional<std::string> MoreGames::LoadImage(const std::string& path) { return Promo::LoadCachedFile(path, true); }

tw::Routine MoreGames::DownloadIconImageAgain() {
    // The clock may outlive the strip: the wait ends only if it is still there.
    const tw::Ref<MoreGames> self(this);
    co_await tw::Wait(5.0f);
    if (!self) co_return;
    // Cleared before the update below, which reloads the strip within the same call: an icon still
    // missing then starts the next wait. Left true, it would block every later automatic retry.
    retryWaiting_ = false;
    try {
        tw::GameObject* holder = engine().Find(MoreGameKeys::kCheckForUpdateObject);
        if (!holder) throw tw::MissingObject("no object named \"CheckForUpdate\"");
        auto& check = holder->Get<CheckForUpdate>();
        // Without this flag an unchanged catalogue version would skip the downloads.
        check.downloadImageAgain = true;
        check.UpdateGameInfoForUsing();
    } catch (const std::exception& e) {
        tw::Log::Info(e.what());
    }
}

void MoreGames::UpdateMoreGameIcon() {
    auto& strip = gameObject();
    counter += 1;
    // With three children the counter runs 0, 1, 2, then 3 exceeds 2 and wraps to 0. It starts at
    // -1, so the first call shows child 0.
    if (counter > strip.childCount() - 1) counter = 0;
    for (int i = 0; i < strip.childCount(); ++i) strip.GetChild(i).SetActive(i == counter);
}

// The link is read at each tap, so one stored since the icons were loaded is used. Ids outside 1
// to 3 are ignored.
void MoreGames::GoToGameStore(int id) {
    std::string link;
    switch (id) {
        case 1: link = engine().prefs().GetString(PrefabsValues::GameAdAppUrlKey(1), DefaultValues::icon_1_url()); break;
        case 2: link = engine().prefs().GetString(PrefabsValues::GameAdAppUrlKey(2), DefaultValues::icon_2_url()); break;
        case 3: link = engine().prefs().GetString(PrefabsValues::GameAdAppUrlKey(3), DefaultValues::icon_3_url()); break;
        default: return;
    }
    if (link.empty()) {
        tw::Log::Info("MoreGames: no store link for game " + std::to_string(id) + " yet");
        return;
    }
    tw::Links::Open(engine(), link);
}

void MoreGames::ShowAd() { TheCrossPromotion(engine()).ShowAd(); }

void MoreGames::CloseAd() { TheCrossPromotion(engine()).CloseAd(); }
