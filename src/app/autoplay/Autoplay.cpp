#include "app/autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "game/content/Content.h"
#include "game/level/GameController.h"
#include "game/menu/UpdateUI.h"
#include "game/state/StaticKey.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectNames.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"

namespace tw::autoplay {

namespace {

std::string Fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}

// Presses the button `name` under `root`, as a tap would.
bool Tap(GameObject& root, std::string_view name) {
    GameObject* o = root.FindDescendant(name);
    if (!o) return false;
    auto* b = o->GetComponent<ui::Button>();
    return b && b->Press();
}

bool Showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

constexpr double kTapGap = 0.3;  // seconds between a person's taps

}  // namespace

std::string CsvHeader() { return "story,level,mode,result,time_left,hp_left,shots,accuracy,stars"; }

std::string CsvLine(const LevelResult& r) {
    return std::to_string(r.story + 1) + "," + std::to_string(r.level + 1) + "," + (r.sniper ? "sniper" : "campaign") +
           "," + (r.won ? "won" : "lost") + "," + Fixed(r.timeLeft, 1) + "," + Fixed(r.hitPointsLeft, 0) + "," +
           std::to_string(r.shots) + "," + Fixed(r.accuracy, 1) + "," + std::to_string(r.stars);
}

std::string ReportLine(const LevelResult& r) {
    return "story " + std::to_string(r.story + 1) + " level " + std::to_string(r.level + 1) + " " +
           (r.sniper ? "sniper  " : "campaign") + " " + (r.won ? "won " : "lost") + "  time left " +
           Fixed(r.timeLeft, 1) + " s  hp " + Fixed(r.hitPointsLeft, 0) + "  shots " + std::to_string(r.shots) +
           "  accuracy " + Fixed(r.accuracy, 1) + " %  stars " + std::to_string(r.stars);
}

Autoplay::Autoplay(Engine& engine, const Content& content, Options options, std::ostream& out)
    : engine_(engine), content_(content), options_(options), out_(out) {}

Autoplay::~Autoplay() = default;

bool Autoplay::Won(const Pick& p) const {
    return PlayerPrefs::GetInt(Keys::StoryLevelStars(p.story, p.level, p.sniper), 0) > 0;
}

std::optional<Autoplay::Pick> Autoplay::NextToPlay() const {
    // The campaign first, then sniper mode; in each, the first level not
    // yet won, so a run goes on from where the store stands.
    for (bool sniper : {false, true}) {
        for (int s = 0; s < static_cast<int>(content_.stories.size()); ++s) {
            const auto& levels = content_.stories.at(static_cast<std::size_t>(s)).allLevelInformation;
            for (int l = 0; l < static_cast<int>(levels.size()); ++l) {
                Pick p{s, l, sniper};
                if (!Won(p)) return p;
            }
        }
    }
    return std::nullopt;
}

bool Autoplay::allWon() const { return !NextToPlay().has_value(); }

void Autoplay::Answer(GameObject& root) {
    // The consent panel: no personalised ads.
    Tap(root, "Random");
}

int& Autoplay::Attempts(const Pick& p) { return attempts_[{p.story, p.level, p.sniper}]; }

bool Autoplay::MenuStep(const Pick& p) {
    // One tap per glance, as a person goes through the menu: the mode on
    // the main screen, the story, then the level, which starts play.
    if (engine_.realtimeSinceStartup() < waitUntil_) return true;
    waitUntil_ = engine_.realtimeSinceStartup() + kTapGap;
    auto* ui = engine_.FindComponent<UpdateUI>();
    if (!ui) return false;
    auto pressRow = [](const Ref<GameObject>& content, int index) {
        if (!content) return false;
        GameObject* row = content->FindChild(std::to_string(index));
        if (!row || !row->activeInHierarchy()) return false;
        GameObject* button = row->FindDescendant(std::to_string(index));
        auto* b = button ? button->GetComponent<ui::Button>() : nullptr;
        return b && b->Press();
    };
    switch (menuStep_) {
        case 0: {
            GameObject* mode = engine_.Find(p.sniper ? "SetSniperModeStatus" : "SetCampaignModeStatus");
            if (!mode || !mode->activeInHierarchy()) {
                // Another screen is up: back to the main screen first.
                for (GameObject* back : engine_.FindAll("BackToMenuScreen")) {
                    if (back->activeInHierarchy() && back->GetComponent<ui::Button>()) {
                        back->Get<ui::Button>().Press();
                        break;
                    }
                }
                return true;
            }
            if (mode->Get<ui::Button>().Press()) menuStep_ = 1;
            return true;
        }
        case 1:
            if (pressRow(ui->storyContent, p.story)) menuStep_ = 2;
            return true;
        case 2:
            if (pressRow(ui->levelContent, p.level)) {
                menuStep_ = 3;
                return true;
            }
            return false;  // locked or missing: the bot cannot go on
        default:
            return true;  // the level is loading
    }
}

void Autoplay::Record(bool won) {
    LevelResult r;
    r.story = playing_->story;
    r.level = playing_->level;
    r.sniper = playing_->sniper;
    r.won = won;
    if (GameController* gc = controller_.get()) r.timeLeft = std::max(0.0f, gc->levelTime);
    if (GameObject* player = engine_.Find(kPlayerObject)) {
        r.hitPointsLeft = player->Child(kFpsPlayer).Get<FpsPlayer>().hitPoints();
    }
    if (pilot_) {
        r.shots = pilot_->shots().fired;
        r.accuracy = r.shots > 0 ? 100.0f * static_cast<float>(pilot_->shots().hits) / static_cast<float>(r.shots) : 0;
    }
    r.stars = PlayerPrefs::GetInt(Keys::StoryLevelStars(r.story, r.level, r.sniper), 0);
    results_.push_back(r);
    out_ << ReportLine(r) << std::endl;
}

void Autoplay::EnterLevel(GameController& gc) {
    controller_ = Ref<GameController>(&gc);
    pilotScene_ = engine_.sceneLoadCount();
    pilot_.reset();
    recorded_ = false;
    pressed_ = false;
    askedVideo_ = false;
    // The level being played is the selection the game holds.
    Pick p{gc.lastStory(), gc.lastLevel(), PlayerPrefs::GetInt(StaticKey::SniperMode, 0) != 0};
    playing_ = p;
    ++Attempts(p);
    GameObject* player = engine_.Find(kPlayerObject);
    GameObject* levels = engine_.Find("AllLevels");
    if (!player || !levels || gc.levelToPlay() < 1 || gc.levelToPlay() >= levels->childCount()) return;
    pilot_ = std::make_unique<LevelPilot>(engine_, *player, levels->GetChild(gc.levelToPlay()), p.sniper,
                                          static_cast<std::uint64_t>(results_.size() + 1));
}

void Autoplay::PlayFrame(GameController& gc) {
    if (pilotScene_ != engine_.sceneLoadCount()) EnterLevel(gc);
    if (pressed_) return;  // an end-screen button is taking the player on
    // Offers: a player who takes no video lets them run out; the packs'
    // question gets a no.
    if (Showing(gc.ConfirmationScreen)) {
        Tap(*gc.ConfirmationScreen, "NoDontShowMeAd");
        return;
    }
    // A second chance is the one video worth a player's time; the doubled
    // bonus offer is let run out.
    if (Showing(gc.gameLavelSaveRewardedVideoScreen)) {
        if (options_.videos && !askedVideo_) {
            askedVideo_ = true;
            Tap(*gc.gameLavelSaveRewardedVideoScreen, "ShowLevelSaveAds");
        }
        return;
    }
    if (Showing(gc.game2XRewardedVideoScreen)) return;
    GameObject* screen = Showing(gc.gameCompleteScreen)           ? gc.gameCompleteScreen.get()
                         : Showing(gc.gameFirstRunCompleteScreen) ? gc.gameFirstRunCompleteScreen.get()
                         : Showing(gc.gameFailScreen)             ? gc.gameFailScreen.get()
                                                                  : nullptr;
    if (!screen) {
        if (pilot_) pilot_->Tick();
        return;
    }
    const bool won = screen != gc.gameFailScreen.get();
    if (!recorded_) {
        recorded_ = true;
        Record(won);
        waitUntil_ = engine_.realtimeSinceStartup() + 0.5;  // a glance at the screen
        return;
    }
    if (engine_.realtimeSinceStartup() < waitUntil_) return;
    pressed_ = true;
    pilot_.reset();
    if (!won) {
        if (Attempts(*playing_) < options_.maxAttempts) {
            Tap(*screen, "RestartLevel");
            return;
        }
        out_ << "giving up on story " << playing_->story + 1 << " level " << playing_->level + 1 << std::endl;
        gaveUp_ = true;
        Tap(*screen, "GoToMenu");
        return;
    }
    // The next level of the same story straight from the end screen;
    // anything else through the menu.
    auto next = NextToPlay();
    if (next && next->sniper == playing_->sniper && next->story == playing_->story &&
        next->level == playing_->level + 1 && Tap(*screen, "NextLevel")) {
        return;
    }
    Tap(*screen, "GoToMenu");
}

// A full-screen ad, handled by its own controls as a person would: an
// interstitial closed once its close control shows, a video asked for
// watched to its end, any other video closed and its reward given up.
void Autoplay::CloseAd() {
    GameObject* overlay = engine_.Find(names::kAdOverlay);
    if (!overlay || engine_.realtimeSinceStartup() < adTapAt_) return;
    const bool watching = ads::control::CurrentAd() == "rewarded" && options_.videos && askedVideo_;
    const char* control = nullptr;
    if (auto* keep = overlay->FindDescendant(names::kAdKeepWatching); keep && keep->activeInHierarchy()) {
        control = watching ? names::kAdKeepWatching : names::kAdGiveUp;
    } else if (!watching) {
        control = names::kAdClose;
    }
    if (control && Showing(Ref<GameObject>(overlay->FindDescendant(control))) && Tap(*overlay, control)) {
        adTapAt_ = engine_.realtimeSinceStartup() + kTapGap;
    }
}

void Autoplay::Tick() {
    if (done_) return;
    // A full-screen ad: closed as soon as it lets the player.
    if (engine_.suspended()) {
        CloseAd();
        return;
    }
    // What a glance at the screen finds, looked up again only when a
    // scene has loaded.
    if (seenScene_ != engine_.sceneLoadCount()) {
        seenScene_ = engine_.sceneLoadCount();
        auto first = [&](std::string_view name) {
            auto all = engine_.FindAll(name);
            return all.empty() ? Ref<GameObject>() : Ref<GameObject>(all.front());
        };
        consent_ = first("GDPR");
        rewardOverlay_ = first("RewardedVideoSuccessScreen");
        rewardCanvas_.Reset();
        level_ = Ref<GameController>(engine_.FindComponent<GameController>());
    }
    if (Showing(consent_)) {
        Answer(*consent_);
        return;
    }
    if (rewardOverlay_) {
        // The canvas is looked up once per overlay: searching the overlay
        // every frame was a good part of the bot's own time.
        ui::Canvas* canvas = rewardCanvas_.get();
        if (!canvas) {
            canvas = rewardOverlay_->GetComponentInChildren<ui::Canvas>(true);
            rewardCanvas_ = canvas;
        }
        if (canvas && canvas->gameObject().activeInHierarchy() && canvas->enabled()) {
            Tap(*rewardOverlay_, "Close_RewardedVideoSuccessScreen");
        }
    }
    if (GameController* gc = level_.get()) {
        PlayFrame(*gc);
        return;
    }
    // Splash, loading, training and cut-scenes lead on by themselves.
    if (engine_.activeSceneName() != "Menu") return;
    auto next = NextToPlay();
    if (!next || gaveUp_) {
        done_ = true;
        return;
    }
    if (menuScene_ != engine_.sceneLoadCount()) {
        menuScene_ = engine_.sceneLoadCount();
        menuStep_ = 0;
        waitUntil_ = engine_.realtimeSinceStartup() + kTapGap;
    }
    if (!MenuStep(*next)) {
        out_ << "cannot start story " << next->story + 1 << " level " << next->level + 1 << " from the menu"
             << std::endl;
        done_ = true;
    }
}

}  // namespace tw::autoplay
