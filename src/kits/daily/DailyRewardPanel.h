#pragma once
// The calendar panel: tells the day the next claim pays and takes today's
// claim. Its claim button is pressable only while today's claim is open.
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tw::daily {

class DailyRewardPanel final : public Behaviour<DailyRewardPanel> {
public:
    static void Bind(Operations<DailyRewardPanel>& ops);  // "Claim", "Close"

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    void Claim();
    void Close() { gameObject().SetActive(false); }

    Ref<ui::Text> dayText;
    Ref<ui::Button> claimButton;

    // "Day 3: 400 Cash", or "Claimed today. Next: Day 4: 3 Medals".
    static std::string Describe();

private:
    void Refresh();
};

}  // namespace tw::daily
