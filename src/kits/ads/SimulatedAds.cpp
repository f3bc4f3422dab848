/*
 * Runs the ads package from two engine hooks. OnFrame advances loading, refreshes the banner and
 * delivers postponed callbacks; OnSuspendedFrame drives the full-screen ad's clock and buttons.
 * The public show methods choose a network and meet in the private Show, which consumes the ad,
 * fills overlay_ and suspends the engine. Every ending, by button, clock or test control, goes
 * through End, which clears overlay_ and resumes the engine before it calls back. At most one
 * full-screen ad is up at a time, and overlay_.state.kind tells whether one is.
 */
#include "kits/ads/SimulatedAds.h"

#include <algorithm>
#include <exception>

#include "platform/AppFacts.h"
#include "platform/Input.h"
#include "platform/Links.h"
#include "platform/Log.h"

namespace tw::ads {

namespace {
const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded video";
    }
    return "ad";
}
}  // namespace

SimulatedAds::SimulatedAds(Engine& engine, AdsConfig config)
    : engine_(engine),
      rewardedSeconds_(config.rewardedSeconds),
      closeAfterSeconds_(config.closeAfterSeconds),
      mediation_(std::make_shared<Mediation>(std::move(config.networks))),
      view_(engine) {
    // Loading goes on in every frame, suspended or not, on real time: the
    // networks do not care about the game's time scale.
    engine_.AddFrameHook(FramePhase::Input, [this] { OnFrame(); });
}

// --- consent and start ------------------------------------------------------

bool SimulatedAds::UserConsentWasSet() const {
    // Anything but a stored 0 or 1 (another kind, another number) is no choice.
    int v = engine_.prefs().GetInt(kConsentKey, -1);
    return v == 0 || v == 1;
}

void SimulatedAds::SetUserConsent(bool accepted) {
    engine_.prefs().SetInt(kConsentKey, accepted ? 1 : 0);
    Log::Info(accepted ? "ads: consent recorded: personalised ads" : "ads: consent recorded: non-personalised ads");
}

// The default of -1 means no choice was made, so a player who was never asked gets
// non-personalised ads.
bool SimulatedAds::UserConsentIsPersonalised() const { return engine_.prefs().GetInt(kConsentKey, -1) == 1; }

void SimulatedAds::Initialize() {
    if (mediation_->started()) {
        Log::Info("ads: already initialised");
        return;
    }
    mediation_->Start(engine_.realtimeSinceStartup());
    Log::Info("ads: initialised with " + std::to_string(mediation_->size()) + " networks");
}

// --- banners ----------------------------------------------------------------

void SimulatedAds::ShowBanner(BannerPosition position, BannerType type) { banner_ = BannerRequest{position, type, {}}; }

void SimulatedAds::ShowBanner(std::string_view advertiser, BannerPosition position, BannerType type) {
    banner_ = BannerRequest{position, type, std::string(advertiser)};
}

void SimulatedAds::HideBanner() { banner_.reset(); }

// Works the banner out afresh from the request, so one made before Initialize appears once the
// package has started. A named network that is unknown or serves no banners is passed over for the
// first in mediation order that does.
BannerState SimulatedAds::Banner() const {
    BannerState s;
    if (!banner_ || !mediation_->started()) return s;
    std::optional<std::size_t> network;
    if (auto named = mediation_->Find(banner_->advertiser); named && mediation_->Serves(*named, AdKind::Banner)) {
        network = named;
    }
    for (std::size_t i = 0; !network && i < mediation_->size(); ++i) {
        if (mediation_->Serves(i, AdKind::Banner)) network = i;
    }
    if (!network) return s;
    s.visible = true;
    s.position = banner_->position;
    s.type = banner_->type;
    s.network = mediation_->config(*network).id;
    return s;
}

// --- full-screen ads ----------------------------------------------------------

std::optional<std::size_t> SimulatedAds::Named(std::string_view advertiser, AdKind kind) const {
    // No fallback here, unlike Banner(): a named network without an available ad means no ad, even
    // if another network has one.
    auto i = mediation_->Find(advertiser);
    if (i && mediation_->Available(*i, kind)) return i;
    return std::nullopt;
}

void SimulatedAds::ShowInterstitial(std::function<void()> closed) {
    Show(AdKind::Interstitial, mediation_->Pick(AdKind::Interstitial), std::move(closed), {});
}

void SimulatedAds::ShowInterstitial(std::string_view advertiser, std::function<void()> closed) {
    Show(AdKind::Interstitial, Named(advertiser, AdKind::Interstitial), std::move(closed), {});
}

void SimulatedAds::ShowRewardedVideo(std::function<void(bool)> completed) {
    Show(AdKind::Rewarded, mediation_->Pick(AdKind::Rewarded), {}, std::move(completed));
}

void SimulatedAds::ShowRewardedVideo(std::string_view advertiser, std::function<void(bool)> completed) {
    Show(AdKind::Rewarded, Named(advertiser, AdKind::Rewarded), {}, std::move(completed));
}

// Shows the ad or refuses it. A refused video still reports through completed, while a refused
// interstitial drops closed without calling it. Fields not set here, such as watched and
// askingToGiveUp, must hold their defaults, which End restores by assigning a new Up.
void SimulatedAds::Show(AdKind kind, std::optional<std::size_t> network, std::function<void()> closed,
                        std::function<void(bool)> completed) {
    const bool busy = overlay_.state.kind != Overlay::None;
    if (busy || !network) {
        Log::Info(std::string("ads: no ") + KindName(kind) + (busy ? " shown: another ad is on screen" : " loaded; nothing shown"));
        // A video that cannot play still reports, as a failure, on the next frame.
        if (completed) Later([completed] { completed(false); });
        return;
    }
    // Comes after the busy check, so a refused call leaves the loaded ad for the next try.
    mediation_->Consume(*network, kind, engine_.realtimeSinceStartup());
    overlay_.state.kind = kind == AdKind::Rewarded ? Overlay::Rewarded : Overlay::Interstitial;
    overlay_.state.network = mediation_->config(*network).id;
    overlay_.length = kind == AdKind::Rewarded ? rewardedSeconds_ : 0.0f;
    overlay_.state.secondsLeft = overlay_.length;
    overlay_.closeIn = kind == AdKind::Interstitial ? closeAfterSeconds_ : 0.0f;
    overlay_.state.closable = kind == AdKind::Interstitial && overlay_.closeIn <= 0;
    overlay_.state.personalised = UserConsentIsPersonalised();
    if (kind == AdKind::Interstitial && houseAds_) {
        try {
            overlay_.house = houseAds_();
        } catch (const std::exception& e) {
            Log::Error(std::string("ads: house ad failed: ") + e.what());
        }
    }
    overlay_.closed = std::move(closed);
    overlay_.completed = std::move(completed);
    engine_.SetSuspended(true);
    if (!suspendedHookSet_) {
        // Set once and never replaced: the hook may end the ad, and a
        // callback may show the next one, from inside it.
        engine_.SetSuspendedHook([this] { OnSuspendedFrame(); });
        suspendedHookSet_ = true;
    }
    Log::Info(std::string("ads: ") + KindName(kind) + " from " + overlay_.state.network + " on screen");
    view_.TakePress();  // a press from before the ad is not one on it
    Draw();
}

void SimulatedAds::Draw() {
    OverlayView v;
    v.ad = overlay_.state;
    v.closeIn = overlay_.closeIn;
    // Interstitials have length 0, so the test also prevents a division by zero. A 15 s video with
    // 6 s watched gives 0.4.
    v.progress = overlay_.length > 0 ? std::min(1.0f, overlay_.watched / overlay_.length) : 0.0f;
    v.house = overlay_.house;
    view_.Show(v);
}

bool SimulatedAds::CloseAd() {
    if (overlay_.state.kind == Overlay::None) return false;
    End(false);
    return true;
}

bool SimulatedAds::FinishAd() {
    if (overlay_.state.kind == Overlay::None) return false;
    End(true);
    return true;
}

// Moves the ad out and resets overlay_ before calling back, because the callback may show the next
// ad: Show would refuse it as busy, and a later reset would wipe it. Drawing the empty state takes
// the old ad off the screen first. The watched flag matters only to a video.
void SimulatedAds::End(bool watched) {
    Up up = std::move(overlay_);
    overlay_ = Up{};
    engine_.SetSuspended(false);
    Draw();
    if (up.state.kind == Overlay::Interstitial) {
        Log::Info("ads: interstitial closed");
        if (up.closed) RunCallback(up.closed);
    } else {
        Log::Info(watched ? "ads: rewarded video watched to the end" : "ads: rewarded video closed early");
        if (up.completed) RunCallback([&] { up.completed(watched); });
    }
}

// Stops exceptions from callbacks here, so that a failing one neither breaks the frame loop nor
// keeps those after it in the list from running.
void SimulatedAds::RunCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("ads: completion callback failed: ") + e.what());
    } catch (...) {
        Log::Error("ads: completion callback failed: unknown error");
    }
}

void SimulatedAds::OnFrame() {
    mediation_->Tick(engine_.realtimeSinceStartup(), engine_.random());
    view_.ShowBanner(Banner(), AppFacts::Of(engine_).screenSize.y);
    if (engine_.suspended() || later_.empty()) return;
    // The list is taken first because a callback may ask for another video and be refused, which
    // adds to later_. That entry then waits for the next frame instead of growing the list being
    // walked.
    auto due = std::move(later_);
    later_.clear();
    for (const auto& fn : due) RunCallback(fn);
}

void SimulatedAds::OnSuspendedFrame() {
    // The hook stays installed after an ad ends, so a call with none up must do nothing.
    if (overlay_.state.kind == Overlay::None) return;
    const float dt = engine_.unscaledDeltaTime();
    const OverlayPress press = view_.TakePress();
    // Esc, the back key and the gamepad's B work as the close control, and
    // on the question as "keep watching". The press ends with this frame.
    const bool back = Input::Of(engine_).BackPressed();
    if (overlay_.state.kind == Overlay::Interstitial) {
        // With 3 s to wait and frames of 0.5 s, the sixth frame brings this to 0, and a close
        // press in that same frame already counts.
        overlay_.closeIn = std::max(0.0f, overlay_.closeIn - dt);
        overlay_.state.closable = overlay_.closeIn <= 0;
        if (press == OverlayPress::House && overlay_.house && !overlay_.house->link.empty()) {
            Links::Open(engine_, overlay_.house->link);
        }
        if (overlay_.state.closable && (press == OverlayPress::Close || back)) {
            End(false);
            return;
        }
    } else if (overlay_.state.askingToGiveUp) {
        // The frame that answers the question adds no watched time either; the clock goes on with
        // the next one.
        if (press == OverlayPress::GiveUp) {
            End(false);
            return;
        }
        if (press == OverlayPress::KeepWatching || back) overlay_.state.askingToGiveUp = false;
    } else if (press == OverlayPress::Close || back) {
        overlay_.state.askingToGiveUp = true;
    } else {
        overlay_.watched += dt;
        overlay_.state.secondsLeft = std::max(0.0f, overlay_.length - overlay_.watched);
        // The small tolerance absorbs rounding in the summed frame times: a 15 s video ends at
        // 14.99995 s rather than one frame later.
        if (overlay_.watched >= overlay_.length - 1e-4f) {
            overlay_.state.secondsLeft = 0;
            // End has already drawn, and its callback may have put up another ad, so this returns
            // without touching overlay_ again.
            End(true);
            return;
        }
    }
    Draw();
}

// A new Mediation replaces the old one, so advertiser handles given out earlier answer false from
// then on, and forced answers set earlier go with the old object.
bool SimulatedAds::Reconfigure(AdsConfig config) {
    if (mediation_->started()) {
        Log::Warning("ads: networks cannot change once the package has started");
        return false;
    }
    rewardedSeconds_ = config.rewardedSeconds;
    closeAfterSeconds_ = config.closeAfterSeconds;
    mediation_ = std::make_shared<Mediation>(std::move(config.networks));
    return true;
}

}  // namespace tw::ads
