/*
 * Builds the full-screen ad as a new object tree on each ShowAd, then reads a cached feature
 * picture and has it decoded off the main thread. Button taps come back by operation name, through
 * Bind, to FGurlLinkClicked and CloseAd. The stored FG_Ad_Url value carries the link from ShowAd,
 * or from a failed decode, to the tap. CloseAd finds the overlay by its object name, not through
 * the member refs.
 */
#include "game/promo/CrossPromotion.h"

#include "game/promo/CacheFile.h"
#include "game/promo/MoreGameKeys.h"
#include "platform/AppFacts.h"
#include "platform/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using MoreGameKeys::DefaultValues;
using MoreGameKeys::PrefabsValues;
namespace ui = tw::ui;

namespace {
tw::GameObject& Widget(tw::Engine& e, const char* name, tw::GameObject& parent, ui::Vec2 size, ui::Vec2 position = {}) {
    auto& o = e.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().SetFixed(size, position);
    return o;
}
}  // namespace

// The last two names must match the strings ShowAd passes to AddBinding, or the buttons lose their
// handlers.
void CrossPromotion::Bind(tw::Operations<CrossPromotion>& ops) {
    ops.Add("ShowAd", &CrossPromotion::ShowAd);
    ops.Add("CloseAd", &CrossPromotion::CloseAd);
    ops.Add("FGurlLinkClicked", &CrossPromotion::FGurlLinkClicked);
}

void CrossPromotion::ShowAd() {
    auto& e = engine();
    auto& prefs = e.prefs();
    const bool portrait = tw::AppFacts::Of(e).portrait();

    auto& root = e.CreateObject(MoreGameKeys::kOverlayRoot);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::ScreenSpaceOverlay;
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    // The reference turns with the screen, so the sizes below are in units of an 800 by 1280 or
    // 1280 by 800 layout; the 1024 by 500 picture fits the latter with room around it.
    scaler.referenceResolution = portrait ? ui::Vec2{800, 1280} : ui::Vec2{1280, 800};
    root.AddComponent<ui::GraphicRaycaster>();
    overlay = root;
    myCanvas = canvas;

    // The backdrop's button has no handler: it only swallows taps behind the ad.
    auto& backdrop = Widget(e, "FG_BG", root, {2500, 2500});
    backdrop.AddComponent<ui::Image>().color = {0, 0, 0, 0.6f};
    backdrop.AddComponent<ui::Button>();
    FG_BG = backdrop;

    auto& fg = Widget(e, "FG", root, portrait ? ui::Vec2{500, 1024} : ui::Vec2{1024, 500});
    auto& picture = fg.AddComponent<ui::Image>();
    fg.AddComponent<ui::Button>().onClick.AddBinding(gameObject(), "FGurlLinkClicked");
    featureGraphic = fg;
    image = picture;

    // The offset is half the picture's width and height, 1024 / 2 = 512 and 500 / 2 = 250 in
    // landscape, so it has to change along with the picture's size.
    auto& close = Widget(e, "Close", fg, {50, 50}, portrait ? ui::Vec2{250, 512} : ui::Vec2{512, 250});
    close.AddComponent<ui::Image>();
    close.AddComponent<ui::Button>().onClick.AddBinding(gameObject(), "CloseAd");
    closeButton = close;

    auto& x = Widget(e, "X", close, {50, 50});
    auto& label = x.AddComponent<ui::Text>();
    label.text = "X";
    label.font = ui::Text::kBuiltinFont;
    label.alignment = ui::TextAnchor::MiddleCenter;
    label.bestFit = true;
    label.color = {0, 0, 0, 1};
    closeText = x;

    // Hidden until its link and fallback picture are set; the last line of this method shows it.
    root.SetActive(false);
    // The value outlives each ad, so it is reset first: without a cached picture the tap would
    // otherwise open an earlier ad's link.
    prefs.SetString(PrefabsValues::FG_Ad_Url, DefaultValues::fg_url());
    // One draw picks both the file and, below, the link key, so picture and link belong to the
    // same game.
    const int slot = e.random().Range(1, 4);
    const std::string fileName = portrait ? PrefabsValues::PortraitFile(slot) : PrefabsValues::LandscapeFile(slot);
    // The fallback shows until the picture is decoded, off the main thread;
    // the link is the slot's as soon as its bytes are read.
    picture.sprite = portrait ? DefaultValues::fg_p() : DefaultValues::fg_l();
    picture.color = DefaultValues::placeholderTint;
    if (auto bytes = LoadImage(Promo::CachePath(fileName))) {
        prefs.SetString(PrefabsValues::FG_Ad_Url,
                        prefs.GetString(PrefabsValues::GameAdAppUrlKey(slot), DefaultValues::fg_url()));
        Promo::DecodeCachedPicture(fileName, std::move(*bytes),
                                   [shown = tw::Ref<ui::Image>(&picture), root = tw::Ref<tw::GameObject>(&root)](
                                       const Promo::CachedPicture& decoded) {
                                       // The ad may be closed before the decode ends, and an
                                       // overlay queued for removal can still be referenced, hence
                                       // both checks. Returning here also leaves FG_Ad_Url alone,
                                       // which may by then hold a later ad's link.
                                       if (!shown || !root || root->destroyed()) return;
                                       if (decoded.sprite) {
                                           shown->sprite = *decoded.sprite;
                                           shown->color = ui::Color::White();
                                       } else {
                                           // Nothing of that game shows: the tap goes to the developer page.
                                           tw::Engine::Get().prefs().SetString(PrefabsValues::FG_Ad_Url,
                                                                               DefaultValues::fg_url());
                                       }
                                   });
    }
    root.SetActive(true);
}

// Removes one overlay per call and does nothing when none is standing.
void CrossPromotion::CloseAd() {
    // The first overlay still standing; one already queued for removal this
    // frame does not count again.
    for (tw::GameObject* o : engine().FindAll(MoreGameKeys::kOverlayRoot)) {
        if (o->activeInHierarchy() && !o->destroyed()) {
            engine().Destroy(*o);
            return;
        }
    }
}

// The link is read at the tap, so a decode that failed in the meantime has already switched it to
// the developer page.
void CrossPromotion::FGurlLinkClicked() {
    tw::Links::Open(engine(), engine().prefs().GetString(PrefabsValues::FG_Ad_Url, DefaultValues::fg_url()));
    CloseAd();
}

// An empty result leaves ShowAd on its fallback picture and default link.
std::optional<std::string> CrossPromotion::LoadImage(const std::string& path) {
    return Promo::LoadCachedFile(path, false);
}
