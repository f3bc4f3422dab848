#pragma once
// The autoplay bot: plays the whole campaign, then sniper mode, as a
// person would — through the consent panel, the menu's buttons, the level
// and its end screens — and reports one line per level played.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/LevelPilot.h"
#include "platform/Ref.h"

struct Content;
class GameController;
namespace tw {
class Engine;
class GameObject;
namespace ui {
class Canvas;
}
}

namespace tw::autoplay {

struct Options {
    bool videos = true;      // may watch a rewarded video where a player would
    int maxAttempts = 10;    // per level, before the bot gives up on it
};

struct LevelResult {
    int story = 0;   // catalogue positions
    int level = 0;
    bool sniper = false;
    bool won = false;
    float timeLeft = 0;
    float hitPointsLeft = 0;
    int shots = 0;
    float accuracy = 0;  // percent of shots that struck an enemy
    int stars = 0;
};

// "story,level,mode,result,time_left,hp_left,shots,accuracy,stars"
std::string CsvHeader();
std::string CsvLine(const LevelResult& r);
// The printed line of one level.
std::string ReportLine(const LevelResult& r);

class Autoplay {
public:
    Autoplay(Engine& engine, const Content& content, Options options, std::ostream& out);
    ~Autoplay();

    // One frame's decisions, before the engine steps it.
    void Tick();
    bool done() const { return done_; }
    // True when every level of both modes was won.
    bool allWon() const;
    const std::vector<LevelResult>& results() const { return results_; }

private:
    void CloseAd();
    struct Pick {
        int story, level;
        bool sniper;
    };
    std::optional<Pick> NextToPlay() const;
    bool Won(const Pick& p) const;
    int& Attempts(const Pick& p);
    void Answer(GameObject& root);
    // False when the menu cannot start that level.
    bool MenuStep(const Pick& p);
    void EnterLevel(GameController& gc);
    void PlayFrame(GameController& gc);
    void Record(bool won);

    Engine& engine_;
    const Content& content_;
    Options options_;
    std::ostream& out_;
    std::vector<LevelResult> results_;
    std::unique_ptr<LevelPilot> pilot_;
    Ref<GameController> controller_;
    int seenScene_ = -1;
    Ref<GameObject> consent_, rewardOverlay_;
    Ref<ui::Canvas> rewardCanvas_;  // the overlay's canvas, once found
    Ref<GameController> level_;
    std::optional<Pick> playing_;
    std::map<std::tuple<int, int, bool>, int> attempts_;
    int pilotScene_ = -1;
    int menuScene_ = -1;
    int menuStep_ = 0;
    bool recorded_ = false;
    bool pressed_ = false;
    bool askedVideo_ = false;
    bool gaveUp_ = false;
    double waitUntil_ = 0;
    double adTapAt_ = 0;  // the next tap on an ad's controls
    bool done_ = false;
};

}  // namespace tw::autoplay
