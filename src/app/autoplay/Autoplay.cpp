#include "app/autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "game/content/Content.h"
#include "game/level/GameController.h"
#include "game/state/StaticKey.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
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

void Autoplay::Start(const Pick& p) {
    // Levels start from the menu, whose weapon catalogue sniper mode reads.
    if (engine_.activeSceneName() != "Menu") {
        engine_.LoadScene("Menu");
        playing_.reset();
        return;
    }
    // Until the menu's screens exist the selection is written as its level
    // button would, and the level scene loaded as its play button would.
    PlayerPrefs::SetInt(StaticKey::SniperMode, p.sniper ? 1 : 0);
    PlayerPrefs::SetInt(StaticKey::LastStoryIndex, p.story);
    PlayerPrefs::SetInt(Keys::LastLevelIndex(p.story, p.sniper), p.level);
    PlayerPrefs::SetInt(StaticKey::LevelToPlay, p.level + 1);
    engine_.LoadScene(content_.stories.at(static_cast<std::size_t>(p.story)).storySceneName);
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

void Autoplay::PlayFrame() {
    if (pilotScene_ != engine_.sceneLoadCount()) {
        controller_ = Ref<GameController>(engine_.FindComponent<GameController>());
        if (!controller_) return;
        pilotScene_ = engine_.sceneLoadCount();
        pilot_.reset();
        recorded_ = false;
        GameObject* player = engine_.Find(kPlayerObject);
        GameObject* levels = engine_.Find("AllLevels");
        if (!player || !levels || playing_->level + 1 >= levels->childCount()) return;
        pilot_ = std::make_unique<LevelPilot>(engine_, *player, levels->GetChild(playing_->level + 1),
                                              playing_->sniper, static_cast<std::uint64_t>(results_.size() + 1));
        ++attempts_;
    }
    GameController* gc = controller_.get();
    if (!gc) return;
    // Offers: a player who takes no video lets them run out; the packs'
    // question gets a no.
    if (Showing(gc->ConfirmationScreen)) {
        Tap(*gc->ConfirmationScreen, "NoDontShowMeAd");
        return;
    }
    if (Showing(gc->gameLavelSaveRewardedVideoScreen) || Showing(gc->game2XRewardedVideoScreen)) return;
    bool complete = Showing(gc->gameCompleteScreen) || Showing(gc->gameFirstRunCompleteScreen);
    bool failed = Showing(gc->gameFailScreen);
    if (complete || failed) {
        if (!recorded_) {
            recorded_ = true;
            Record(complete);
            waitUntil_ = engine_.realtimeSinceStartup() + 0.5;  // a glance at the screen
            return;
        }
        if (engine_.realtimeSinceStartup() < waitUntil_) return;
        if (failed && attempts_ < options_.maxAttempts) {
            // One press; the scene reloads after the interstitial.
            Tap(*gc->gameFailScreen, "RestartLevel");
            waitUntil_ = engine_.realtimeSinceStartup() + 30.0;
            return;
        }
        pilot_.reset();
        if (failed) out_ << "giving up on story " << playing_->story + 1 << " level " << playing_->level + 1 << std::endl;
        playing_.reset();
        return;
    }
    if (pilot_) pilot_->Tick();
}

void Autoplay::Tick() {
    if (done_) return;
    // A full-screen ad: closed as soon as it lets the player.
    if (engine_.suspended()) {
        if (ads::control::CurrentAd() == "interstitial") ads::control::FinishAd();
        else ads::control::CloseAd();
        return;
    }
    if (GameObject* consent = engine_.Find("AdsManager/GDPR"); consent && consent->activeInHierarchy()) {
        Answer(*consent);
        return;
    }
    if (GameObject* overlay = engine_.Find("RewardedVideoSuccessScreen"); overlay) {
        if (auto* canvas = overlay->GetComponentInChildren<ui::Canvas>(); canvas && canvas->enabled()) {
            Tap(*overlay, "Close_RewardedVideoSuccessScreen");
        }
    }
    if (playing_) {
        PlayFrame();
        return;
    }
    if (engine_.time() < 1.0) return;  // let the first scene settle
    auto next = NextToPlay();
    if (!next) {
        done_ = true;
        return;
    }
    if (!results_.empty() && results_.back().story == next->story && results_.back().level == next->level &&
        results_.back().sniper == next->sniper && !results_.back().won && attempts_ >= options_.maxAttempts) {
        done_ = true;  // stuck on a level it cannot win
        return;
    }
    if (!playing_ || playing_->story != next->story || playing_->level != next->level) attempts_ = 0;
    playing_ = next;
    Start(*next);
}

}  // namespace tw::autoplay
