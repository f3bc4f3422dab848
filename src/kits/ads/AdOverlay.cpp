/*
 * Draws the ads' state as widgets and hands the player's presses back by polling. Show takes a
 * whole view each time: it builds the full-screen widgets when first needed, then switches panels
 * on or off and rewrites their texts. The buttons do not act on the ad themselves; they write into
 * a shared press slot, which TakePress reads and empties. The banner has its own canvas and is
 * built separately by ShowBanner, which also records the share of the window that scenes must
 * leave free.
 */
#include "kits/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ObjectNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReservedStrips.h"

namespace tw::ads {

namespace {

using ui::Color;
using ui::Vec2;

// Above every canvas a scene lays out.
constexpr int kSortingOrder = 30000;
// The sizes and positions in Build are written for this frame. Taking positions as centres, the
// close button at x 525 and 190 wide spans 430 to 620, inside the half width of 640.
constexpr Vec2 kReference{1280, 800};

constexpr Color kBackdrop{0.05f, 0.06f, 0.08f, 1};
constexpr Color kTagYellow{0.98f, 0.80f, 0.20f, 1};
constexpr Color kMuted{0.62f, 0.65f, 0.70f, 1};
constexpr Color kCloseFace{0.93f, 0.94f, 0.95f, 1};
constexpr Color kCardBlue{0.11f, 0.21f, 0.36f, 1};
constexpr Color kAccent{0.96f, 0.55f, 0.16f, 1};
constexpr Color kKeepGreen{0.15f, 0.45f, 0.25f, 1};
constexpr Color kGiveUpGrey{0.32f, 0.34f, 0.38f, 1};

// The common base of Fill and Label: a child object with a fixed rectangle, to which they add the
// picture or the text.
GameObject& Box(Engine& e, GameObject& parent, const std::string& name, Vec2 size, Vec2 pos) {
    auto& o = e.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().SetFixed(size, pos);
    return o;
}

ui::Image& Fill(Engine& e, GameObject& parent, const std::string& name, Vec2 size, Vec2 pos, Color color) {
    auto& img = Box(e, parent, name, size, pos).AddComponent<ui::Image>();
    img.color = color;
    return img;
}

ui::Text& Label(Engine& e, GameObject& parent, const std::string& name, const std::string& text, int size,
                Vec2 box, Vec2 pos, Color color, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    auto& t = Box(e, parent, name, box, pos).AddComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    return t;
}

// "2" for 1.2 s: the countdown a player reads shows whole seconds, rounded
// up (past the rounding of a sum of frame steps).
std::string WholeSeconds(float seconds) {
    // 1.2 becomes 1.199 and rounds up to 2. A sum that lands at 5.0004 becomes 4.9994 and shows 5,
    // where a plain round-up would show 6. Negative time shows 0.
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds - 1e-3f))));
}

}  // namespace

// The parts that Show and its helpers change after building; fixed decoration is not kept here.
// Defined in this file so that the header needs only the name.
struct AdOverlay::Widgets {
    Ref<GameObject> root, interstitial, rewarded, close, countdown, house, drawnPanel, giveUpPanel;
    Ref<ui::Image> housePicture, progress;
    Ref<ui::RectTransform> sweep;  // the video's moving sight
    Ref<ui::Text> network, consent, countdownText, secondsLeft, bigSeconds;
};

// Creates the full-screen ad's object tree once and returns at once while its root is still there.
// If the root reference has become empty, a complete new set is built, so the other references
// never mix old and new widgets.
void AdOverlay::Build() {
    if (w_ && w_->root) return;
    Engine& e = engine_;
    auto w = std::make_shared<Widgets>();
    // The listeners hold the shared slot itself, not this overlay. The root object outlives scene
    // changes, and a click can still write to a valid place even if the overlay object has gone.
    auto press = press_;
    auto pressing = [press](OverlayPress what) { return [press, what] { *press = what; }; };

    GameObject& root = e.CreateObject(names::kAdOverlay);
    // An ad may be up while scenes change, so its objects must not go with the old scene.
    e.DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.overReservedStrips = true;
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReference;
    scaler.screenMatchMode = ui::ScreenMatchMode::Expand;
    root.AddComponent<ui::GraphicRaycaster>();
    w->root = root;

    auto& backdrop = e.CreateObject("AdBackdrop", &root);
    backdrop.AddComponent<ui::RectTransform>().Stretch();
    backdrop.AddComponent<ui::Image>().color = kBackdrop;

    // The header every full-screen ad carries: what it is and who serves it.
    Fill(e, root, "AdTag", {210, 38}, {-525, 365}, kTagYellow);
    auto& tag = Label(e, root.Child("AdTag"), "Text", "ADVERTISEMENT", 20, {210, 38}, {}, Color::Black());
    tag.fontStyle = ui::FontStyle::Bold;
    w->network = Label(e, root, "AdNetwork", "", 22, {360, 38}, {-220, 365}, kMuted, ui::TextAnchor::MiddleLeft);
    w->consent = Label(e, root, "AdConsent", "", 18, {600, 30}, {0, -375}, kMuted);

    // The close control, top right: a countdown first on an interstitial.
    auto& countdown = Fill(e, root, "AdCloseCountdown", {190, 44}, {525, 365}, {1, 1, 1, 0.12f}).gameObject();
    w->countdown = countdown;
    w->countdownText = Label(e, countdown, "Text", "", 22, {190, 44}, {}, kCloseFace);
    auto& close = Fill(e, root, names::kAdClose, {190, 44}, {525, 365}, kCloseFace).gameObject();
    close.AddComponent<ui::Button>().onClick.AddListener(pressing(OverlayPress::Close));
    close.AddComponent<ui::FocusDefault>();  // B closes through the ads' own back key
    Label(e, close, "Text", "CLOSE  \u00D7", 24, {190, 44}, {}, Color::Black()).fontStyle = ui::FontStyle::Bold;
    w->close = close;

    // An interstitial: the house ad's picture (it opens its link), else a
    // drawn panel for the game itself.
    auto& inter = Box(e, root, "AdInterstitial", {1280, 800}, {});
    w->interstitial = inter;
    auto& house = Fill(e, inter, names::kAdHouse, {1040, 600}, {0, -5}, Color::White()).gameObject();
    house.AddComponent<ui::Button>().onClick.AddListener(pressing(OverlayPress::House));
    // House pictures come in any shape; this keeps their proportions inside the 1040 by 600 box.
    house.GetComponent<ui::Image>()->preserveAspect = true;
    w->house = house;
    w->housePicture = *house.GetComponent<ui::Image>();
    // Same place and size as the house picture. ShowInterstitial turns on exactly one of the two.
    auto& panel = Fill(e, inter, "AdDrawnPanel", {1040, 600}, {0, -5}, kCardBlue).gameObject();
    w->drawnPanel = panel;
    // The panel is 600 high, so its top edge is at 300; a 12-high bar centred on 294 spans 288 to
    // 300 and sits flush with it.
    Fill(e, panel, "Stripe", {1040, 12}, {0, 294}, kAccent);
    auto& title = Label(e, panel, "Title", "TARNWICK", 96, {900, 120}, {0, 150}, Color::White());
    title.fontStyle = ui::FontStyle::Bold;
    Label(e, panel, "Tagline", "Five stories. Every shot counts.", 36, {900, 60}, {0, 50}, {0.85f, 0.90f, 0.97f, 1});
    // A scope's reticle out of bars: the game's sign.
    Fill(e, panel, "ReticleH", {240, 6}, {0, -120}, kAccent);
    Fill(e, panel, "ReticleV", {6, 240}, {0, -120}, kAccent);
    Fill(e, panel, "ReticleDot", {18, 18}, {0, -120}, Color::White());
    Label(e, panel, "Call", "Sniper missions in every story", 26, {900, 40}, {0, -270}, kMuted);

    // A rewarded video: the picture playing, the seconds left and a bar.
    auto& video = Box(e, root, "AdRewarded", {1280, 800}, {});
    w->rewarded = video;
    auto& screen = Fill(e, video, "AdVideo", {1040, 540}, {0, 25}, {0.01f, 0.01f, 0.02f, 1}).gameObject();
    // Sky and ground meet without a gap: the sky covers -30 to 270 and the ground -270 to -30,
    // which together fill the 540-high screen.
    Fill(e, screen, "Sky", {1040, 300}, {0, 120}, {0.35f, 0.52f, 0.72f, 1});
    Fill(e, screen, "Ground", {1040, 240}, {0, -150}, {0.76f, 0.64f, 0.42f, 1});
    Fill(e, screen, "Sun", {90, 90}, {420, 190}, {0.99f, 0.86f, 0.45f, 1});
    // A sight sweeping the horizon as the video plays, so it visibly runs.
    auto& sight = Box(e, screen, "Sight", {120, 120}, {-400, 0});
    Fill(e, sight, "H", {120, 4}, {}, kAccent);
    Fill(e, sight, "V", {4, 120}, {}, kAccent);
    Fill(e, sight, "Dot", {12, 12}, {}, Color::White());
    w->sweep = sight.GetComponent<ui::RectTransform>();
    auto& heading = Label(e, screen, "Title", "REWARDED VIDEO", 54, {900, 80}, {0, 175}, Color::White());
    heading.fontStyle = ui::FontStyle::Bold;
    Label(e, screen, "Hint", "Watch to the end to get your reward", 28, {900, 50}, {0, 115}, Color::White());
    w->bigSeconds = Label(e, screen, "Seconds", "", 110, {400, 150}, {0, -160}, Color::White());
    w->bigSeconds->fontStyle = ui::FontStyle::Bold;
    Fill(e, video, "AdProgressBack", {1040, 14}, {0, -260}, {1, 1, 1, 0.18f});
    // Lies exactly over the faint track above. ShowRewarded changes its fill amount, not its size,
    // so the two stay aligned.
    auto& bar = Fill(e, video, "AdProgress", {1040, 14}, {0, -260}, kTagYellow);
    bar.type = ui::ImageType::Filled;
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    w->progress = bar;
    w->secondsLeft = Label(e, video, "AdSecondsLeft", "", 28, {600, 44}, {0, -300}, kCloseFace);

    // Closing a video early asks first.
    auto& ask = e.CreateObject("AdGiveUpPanel", &video);
    ask.AddComponent<ui::RectTransform>().Stretch();
    ask.AddComponent<ui::Image>().color = {0, 0, 0, 0.72f};
    w->giveUpPanel = ask;
    auto& card = Fill(e, ask, "Card", {680, 320}, {0, 0}, {0.14f, 0.15f, 0.18f, 1}).gameObject();
    auto& question = Label(e, card, "Question", "Close the video?", 44, {620, 70}, {0, 90}, Color::White());
    question.fontStyle = ui::FontStyle::Bold;
    Label(e, card, "Warning", "You will lose your reward.", 30, {620, 50}, {0, 25}, kMuted);
    auto& keep = Fill(e, card, names::kAdKeepWatching, {290, 70}, {-160, -90}, kKeepGreen).gameObject();
    keep.AddComponent<ui::Button>().onClick.AddListener(pressing(OverlayPress::KeepWatching));
    // Default focus goes to the choice that keeps the reward, so a hasty confirm does not lose it.
    keep.AddComponent<ui::FocusDefault>();
    Label(e, keep, "Text", "KEEP WATCHING", 26, {290, 70}, {}, Color::White()).fontStyle = ui::FontStyle::Bold;
    auto& giveUp = Fill(e, card, names::kAdGiveUp, {290, 70}, {160, -90}, kGiveUpGrey).gameObject();
    giveUp.AddComponent<ui::Button>().onClick.AddListener(pressing(OverlayPress::GiveUp));
    Label(e, giveUp, "Text", "CLOSE VIDEO", 26, {290, 70}, {}, Color::White());

    // The tree starts hidden and Show activates it. w_ is set last, so an exception during
    // building does not leave a half-filled set behind.
    root.SetActive(false);
    w_ = std::move(w);
}

// Meant to be called with the complete current state; the panels are set from the view rather than
// toggled, so repeating a call with the same view changes nothing.
void AdOverlay::Show(const OverlayView& view) {
    // With no ad, nothing is built just to be hidden. The press slot is emptied too, or a press
    // left from this ad could be taken as an answer to the next one.
    if (view.ad.kind == Overlay::None) {
        if (w_ && w_->root && w_->root->activeSelf()) w_->root->SetActive(false);
        *press_ = OverlayPress::None;
        return;
    }
    Build();
    Widgets& w = *w_;
    w.root->SetActive(true);
    w.network->text = "Ad \u00B7 " + view.ad.network;
    w.consent->text = view.ad.personalised ? "Personalised ad" : "Non-personalised ad";
    if (view.ad.kind == Overlay::Interstitial) {
        ShowInterstitial(view);
    } else {
        ShowRewarded(view);
    }
}

// Needs the widgets to exist, so Show calls Build first. Close and countdown are set from the same
// flag with opposite sense, which keeps one of them visible at all times.
void AdOverlay::ShowInterstitial(const OverlayView& view) {
    Widgets& w = *w_;
    w.interstitial->SetActive(true);
    w.rewarded->SetActive(false);
    w.close->SetActive(view.ad.closable);
    w.countdown->SetActive(!view.ad.closable);
    w.countdownText->text = "Close in " + WholeSeconds(view.closeIn);
    // A house ad without a picture path counts as none, and the drawn panel fills the space.
    const bool house = view.house && !view.house->picture.empty();
    w.house->SetActive(house);
    w.drawnPanel->SetActive(!house);
    if (house) w.housePicture->sprite = Sprite{view.house->picture};
}

// Also needs Build to have run. The interstitial's countdown is switched off here because it hangs
// on the shared root, not on the interstitial panel.
void AdOverlay::ShowRewarded(const OverlayView& view) {
    Widgets& w = *w_;
    w.interstitial->SetActive(false);
    w.rewarded->SetActive(true);
    w.countdown->SetActive(false);
    // While the question is up the close button goes away, leaving its two answers as the way on.
    w.close->SetActive(!view.ad.askingToGiveUp);
    w.giveUpPanel->SetActive(view.ad.askingToGiveUp);
    // Worked out once, so the large number and the line under the bar always agree.
    const std::string left = WholeSeconds(view.ad.secondsLeft);
    w.bigSeconds->text = left;
    w.secondsLeft->text = "Reward in " + left + " s";
    w.progress->SetFillAmount(view.progress);
    // Ties the sight to the part watched: 0 puts it at -400, 0.25 at -200 and 1 at 400. Being 120
    // wide, it reaches 460 at most, within the screen's half width of 520.
    w.sweep->anchoredPosition = {-400.0f + 800.0f * view.progress, 0};
}

float AdOverlay::BannerHeight(float windowHeight) {
    // As a phone's smart banner: 32, 50 or 90 pixels by the screen's height.
    return windowHeight <= 400 ? 32.0f : windowHeight <= 720 ? 50.0f : 90.0f;
}

// Creates the banner's objects without placing the strip; ShowBanner sets its anchors and the
// network's name afterwards. Like the full-screen ad, it is kept across scenes.
void AdOverlay::BuildBanner() {
    Engine& e = engine_;
    GameObject& root = e.CreateObject(names::kAdBanner);
    e.DontDestroyOnLoad(root);
    // One unit a window pixel, no raycaster: it takes no presses.
    auto& canvas = root.AddComponent<ui::Canvas>();
    // One below the full-screen ad, which therefore covers the banner when both are up.
    canvas.sortingOrder = kSortingOrder - 1;
    canvas.overReservedStrips = true;
    auto& strip = e.CreateObject("Strip", &root);
    auto& rt = strip.AddComponent<ui::RectTransform>();
    strip.AddComponent<ui::Image>().color = {0.07f, 0.08f, 0.10f, 1};
    bannerStrip_ = rt;
    auto& edge = e.CreateObject("Edge", &strip);
    auto& edgeRt = edge.AddComponent<ui::RectTransform>();
    edgeRt.anchorMin = {0, 0};
    edgeRt.anchorMax = {1, 1};
    // Two units less than the strip's height, so a thin line of the strip's own colour stays
    // visible around this fill.
    edgeRt.sizeDelta = {0, -2};
    edge.AddComponent<ui::Image>().color = {0.14f, 0.16f, 0.20f, 1};
    auto& tag = e.CreateObject("Tag", &strip);
    auto& tagRt = tag.AddComponent<ui::RectTransform>();
    tagRt.anchorMin = tagRt.anchorMax = {0, 0.5f};
    tagRt.pivot = {0, 0.5f};
    tagRt.sizeDelta = {36, 20};
    tagRt.anchoredPosition = {10, 0};
    tag.AddComponent<ui::Image>().color = kTagYellow;
    auto& tagText = Label(e, tag, "Text", "AD", 13, {36, 20}, {}, Color::Black());
    tagText.fontStyle = ui::FontStyle::Bold;
    auto& line = e.CreateObject("Line", &strip);
    auto& lineRt = line.AddComponent<ui::RectTransform>();
    lineRt.anchorMin = {0, 0};
    lineRt.anchorMax = {1, 1};
    // The 360 is shared by both ends, 180 each. The network's name takes 160 plus a 12 margin, 172
    // in all, and the tag ends at 46, so neither is touched.
    lineRt.sizeDelta = {-360, -8};  // clear of the tag and the network's name
    auto& text = line.AddComponent<ui::Text>();
    text.text = "TARNWICK  \u00B7  sniper missions in every story";
    text.color = {0.90f, 0.92f, 0.95f, 1};
    text.alignment = ui::TextAnchor::MiddleCenter;
    // One line whose size adapts between 10 and 26, since the strip may be 32 to 90 pixels high.
    text.wrap = false;
    text.bestFit = true;
    text.minSize = 10;
    text.maxSize = 26;
    auto& network = e.CreateObject("Network", &strip);
    auto& netRt = network.AddComponent<ui::RectTransform>();
    netRt.anchorMin = netRt.anchorMax = {1, 0.5f};
    netRt.pivot = {1, 0.5f};
    netRt.sizeDelta = {160, 24};
    netRt.anchoredPosition = {-12, 0};
    auto& net = network.AddComponent<ui::Text>();
    net.fontSize = 14;
    net.color = kMuted;
    net.alignment = ui::TextAnchor::MiddleRight;
    bannerNetwork_ = net;
    banner_ = root;
}

// Shows, moves or hides the banner and keeps the reserved strips in step with it. Call it again
// when the window's height changes, because both the banner's height and its share depend on that.
void AdOverlay::ShowBanner(const BannerState& banner, float windowHeight) {
    auto& strips = ui::ReservedStrips::Of(engine_);
    if (!banner.visible) {
        // Gives the reserved room back to the scenes, even if no banner was ever built.
        strips = {};
        if (banner_ && banner_->activeSelf()) banner_->SetActive(false);
        return;
    }
    if (!banner_ || !bannerStrip_) BuildBanner();
    const bool top = banner.position == BannerPosition::Top;
    // The strip and the room kept for it are the same share of the window,
    // whatever its size is by the time it is drawn.
    const float share = windowHeight > 0 ? BannerHeight(windowHeight) / windowHeight : 0;
    ui::RectTransform& rt = *bannerStrip_;
    rt.anchorMin = {0, top ? 1 - share : 0.0f};
    rt.anchorMax = {1, top ? 1.0f : share};
    // With no extra size or offset, the anchors alone decide the rectangle.
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
    bannerNetwork_->text = banner.network;
    // Both sides are written each time, so moving the banner from top to bottom frees the top.
    strips.top = top ? share : 0;
    strips.bottom = top ? 0 : share;
    if (!banner_->activeSelf()) banner_->SetActive(true);
}

// Reading empties the slot, so one press is reported once. The slot holds a single value: of two
// presses between calls, the later one wins.
OverlayPress AdOverlay::TakePress() {
    const OverlayPress p = *press_;
    *press_ = OverlayPress::None;
    return p;
}

}  // namespace tw::ads
