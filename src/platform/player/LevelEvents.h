#pragma once
// The level, as the kits report to it: deaths of enemies and of the
// player. Implemented by the controller on the scene object named
// "GameController"; a scene without one (the training) gets no reports.
#include <string>

#include "platform/Engine.h"
#include "platform/ObjectNames.h"

namespace tw {

class LevelEvents {
public:
    virtual ~LevelEvents() = default;
    // One call per enemy death, after the enemy is in its dead state.
    virtual void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) = 0;
    virtual void LevelFaild() = 0;
    virtual void ShowFailRewardedScreen() = 0;
    // Whether a rewarded video could be shown now (the save offer needs one).
    virtual bool CheckRewardedVideoAvaliable() = 0;
};

// The running scene's level, or nullptr.
inline LevelEvents* FindLevelEvents() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    GameObject* controller = e->Find(names::kGameController);
    return controller ? controller->GetComponent<LevelEvents>() : nullptr;
}

// The level as a kit holds it: looked up by name once, at set-up, then held
// weakly, so a report costs no search and one after the level is gone
// does nothing.
class LevelLink {
public:
    // Looks the level up now (none in a scene without one).
    void Find() {
        events_ = FindLevelEvents();
        owner_ = dynamic_cast<Component*>(events_);
        found_ = true;
    }
    bool found() const { return found_; }
    // The level found, while it lives; nullptr otherwise.
    LevelEvents* get() const { return owner_.alive() ? events_ : nullptr; }

private:
    Ref<Component> owner_;
    LevelEvents* events_ = nullptr;
    bool found_ = false;
};

}  // namespace tw
