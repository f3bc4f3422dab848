// Script commands over the packages: pressing widgets, the simulated ads
// and the daily-reward calendar.
#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "kits/ads/AdsTestControl.h"
#include "kits/daily/DailyTestControl.h"
#include "platform/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace tw {

// Resolves the path to a widget, then refuses inactive or non-interactable ones before pressing,
// so a script cannot press what is disabled. An object with both a button and a toggle is pressed
// as a button.
void AddWidgetCommands(ScriptDriver& driver) {
    driver.AddCommand("tap", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "PATH");
        GameObject* target = &ctx.Object(args.at(0));
        // A list row (a copy named by its index) is tapped on its button,
        // the child that bears the row's name.
        if (!target->GetComponent<ui::Button>() && !target->GetComponent<ui::Toggle>()) {
            // For a row "3" this looks for its child "3". A child without a button leaves the
            // target as it was, and the tap ends in the "has no button" error.
            if (GameObject* own = target->FindChild(target->name()); own && own->GetComponent<ui::Button>()) target = own;
        }
        GameObject& o = *target;
        // Checked on the widget finally chosen, so a hidden button inside an active row is refused
        // too.
        if (!o.activeInHierarchy()) throw ScriptError("\"" + o.Path() + "\" is not active");
        if (auto* button = o.GetComponent<ui::Button>()) {
            if (!button->interactable) throw ScriptError("button \"" + o.Path() + "\" is not interactable");
            button->Press();
            return std::string("pressed");
        }
        if (auto* toggle = o.GetComponent<ui::Toggle>()) {
            if (!toggle->interactable) throw ScriptError("toggle \"" + o.Path() + "\" is not interactable");
            toggle->Press();
            // Read after the press, so the reply is the state the toggle ended in.
            return std::string(toggle->isOn() ? "on" : "off");
        }
        throw ScriptError("\"" + o.Path() + "\" has no button");
    });
}

void AddAdsCommands(ScriptDriver& driver) {
    driver.AddCommand("ads", "fill", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(2, "interstitial|rewarded on|off");
        auto kind = ads::control::ParseKind(args.at(0));
        // An unknown word gives an empty kind. Bad has to leave the command here, since kind is
        // dereferenced below.
        if (!kind) args.Bad(0, "interstitial or rewarded");
        bool on = args.at(1) == "on";
        // Only the two exact words are accepted, so a misspelt "on" is not taken for "off". Both
        // arguments are checked before the fill is changed.
        if (!on && args.at(1) != "off") args.Bad(1, "on or off");
        ads::control::ForceFill(*kind, on);
        return std::string(on ? "filled" : "empty");
    });
    driver.AddCommand("ad", "finish", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(0, "");
        if (!ads::control::FinishAd()) throw ScriptError("expected an ad on screen, got none");
        return std::string("watched to the end");
    });
    driver.AddCommand("ad", "close", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(0, "");
        if (!ads::control::CloseAd()) throw ScriptError("expected an ad on screen, got none");
        return std::string("closed");
    });
    driver.AddCommand("query", "ad", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(0, "");
        // One copy of the state serves the whole reply, so the name and the flags after it belong
        // to the same moment.
        const ads::OverlayState up = ads::Package().CurrentOverlay();
        std::string state(ads::control::OverlayName(up.kind));
        // The words are added in a fixed order, so a script can compare the whole reply: the
        // overlay's name, then "closable", then "asking".
        if (up.closable) state += " closable";
        if (up.askingToGiveUp) state += " asking";
        return state;
    });
    driver.AddCommand("expect", "ad", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(1, "none|interstitial|rewarded");
        ExpectScriptValue(args.at(0), ads::control::CurrentAd());
        return std::string("ok");
    });
}

void AddDailyCommands(ScriptDriver& driver) {
    driver.AddCommand("daily", "claim", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(0, "");
        // Having nothing to claim is an ordinary reply, not an error as with "ad finish", so the
        // script goes on.
        return std::string(daily::control::Claim() ? "claimed" : "nothing to claim today");
    });
    driver.AddCommand("clock", "days", [](ScriptContext&, const ScriptArgs& args) {
        args.Need(1, "N");
        // Far enough for any calendar test; far less than the clock's range.
        constexpr std::int64_t kMaxDays = 100'000;
        // N is relative and may be negative, which asks for a move back.
        daily::control::MoveClockDays(args.IntIn(0, -kMaxDays, kMaxDays, "a number of days"));
        return std::string("moved");
    });
}

}  // namespace tw
