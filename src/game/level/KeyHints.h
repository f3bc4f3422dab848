#pragma once
// The controls of the device in play, read from the input map: in the pause
// screen, and for the first seconds of a fresh install's first level.
// Follows the device: touching the screen or picking up a pad mid-level
// turns the list into that device's controls.
#include <string>
#include <utility>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class KeyHints final : public tw::Behaviour<KeyHints> {
public:
    // Whether the first level's hint was shown out on this install (int 0/1).
    static constexpr std::string_view kShownKey = "TwControlsHintShown";
    static constexpr int kRows = 11;

    tw::Ref<tw::ui::Text> title;
    std::vector<tw::Ref<tw::ui::Text>> actions, keys;
    // 0: shown while its screen is. Otherwise the first level's hint: shown
    // only while kShownKey is unset, for this many seconds of play.
    float showSeconds = 0;

    void OnEnable() override;
    void Update() override;

    // What the rows say for a device: (what it does, what to press).
    static std::vector<std::pair<std::string, std::string>> Rows(tw::InputDevice device);

private:
    void Fill(tw::InputDevice device);
    int shownDevice_ = -1;
    float age_ = 0;
};
