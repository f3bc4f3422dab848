#pragma once
// What the ads package puts on screen: a full-screen ad (an interstitial
// whose close control appears after a countdown, or a rewarded video with
// the seconds left, a progress bar and, when closed early, the question
// whether to give up the reward) and the banner strip. Widgets on canvases
// above every other, kept across scenes and built on first use. The
// full-screen ad's backdrop takes every pointer press, so nothing beneath
// hears one; the banner's strip is kept clear of the scenes' canvases
// (ui/ReservedStrips.h), so it never covers a control.
#include <memory>
#include <optional>

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw::ads {

// A press the player made on the overlay.
enum class OverlayPress { None, Close, KeepWatching, GiveUp, House };

// Everything the overlay shows in one frame.
struct OverlayView {
    OverlayState ad;
    float closeIn = 0;   // an interstitial's seconds before it can be closed
    float progress = 0;  // a rewarded video's part watched, 0..1
    std::optional<HouseAd> house;
};

class AdOverlay {
public:
    explicit AdOverlay(Engine& engine) : engine_(engine), press_(std::make_shared<OverlayPress>()) {}

    // Shows exactly what `view` holds; builds the widgets the first time
    // anything is to be seen.
    void Show(const OverlayView& view);
    // The last press on the overlay's controls since the previous call.
    OverlayPress TakePress();
    // The banner as `banner` says, in a window `windowHeight` pixels tall;
    // its strip is reserved while it shows.
    void ShowBanner(const BannerState& banner, float windowHeight);
    // A smart banner's height for a window that tall, in pixels.
    static float BannerHeight(float windowHeight);

private:
    struct Widgets;
    void Build();
    void BuildBanner();
    void ShowInterstitial(const OverlayView& view);
    void ShowRewarded(const OverlayView& view);

    Engine& engine_;
    std::shared_ptr<OverlayPress> press_;  // shared with the buttons' listeners
    std::shared_ptr<Widgets> w_;
    Ref<GameObject> banner_;
    Ref<ui::RectTransform> bannerStrip_;
    Ref<ui::Text> bannerNetwork_;
};

}  // namespace tw::ads
