#pragma once
// Small steps every menu class shares: the click, the ads facade, showing
// a screen field, and the index a list row's press stands for.
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/Ref.h"

class AdsManager;
class Menu;
class UpdateUI;

namespace MenuSupport {

// The UI click of the audio facade; nothing when the run has none.
void Click();
// The ads facade, or nullptr in a run without one.
AdsManager* Ads();
void ShowInterstitial();

// The menu scene's refresher and controller; a scene without one is a
// scene error that ends the step (MissingObject).
UpdateUI& Refresher();
Menu& Controller();

// A list row: a clone of `rowTemplate` under `content` named `name` and
// shown, whose button at `buttonPath` bears the same name and calls
// `operation` on `target` when pressed.
struct ListRow {
    tw::GameObject& row;
    tw::GameObject& button;
};
ListRow AddRow(tw::Engine& engine, tw::GameObject& rowTemplate, tw::GameObject& content, const std::string& name,
               std::string_view buttonPath, tw::GameObject& target, const std::string& operation);

// A scene field's object shown or hidden; a field left unset or gone is a
// scene error that ends the step (MissingObject).
void SetShown(const tw::Ref<tw::GameObject>& object, bool shown);

// The decimal index in the name of the currently selected element (the
// button just pressed). Throws std::invalid_argument when nothing is
// selected or its name is not a decimal index.
int SelectedIndex();
// A list row's name as its index, or -1.
int ParseIndex(std::string_view name);

// Scrolls the list whose content is `content` (its parent a ScrollRect)
// the least way that shows its child `index` whole, with the list's
// padding around it. Nothing for a list that does not scroll or an index
// it does not hold.
void ScrollIntoView(tw::GameObject& content, int index);

// `index` when it lies in 0..count-1; otherwise 0, with one warning line
// naming what was out of range.
int InRangeOrFirst(int index, std::size_t count, std::string_view what);

}  // namespace MenuSupport
