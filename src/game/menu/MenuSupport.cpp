/*
 * Helpers that the menu's lists and screens share. AddRow gives a row and its button the same
 * name; when that name is a decimal index, SelectedIndex can turn a press back into the index by
 * parsing the selected element's name. Click and ShowInterstitial do nothing when their facade is
 * absent, whereas Refresher and Controller throw, so their callers get a usable reference.
 */
#include "game/menu/MenuSupport.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "game/ads/AdsManager.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "game/menu/Menu.h"
#include "game/menu/UpdateUI.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace MenuSupport {

void Click() {
    if (AudioClipFiles* audio = AudioClipFiles::instance()) audio->PlayUIButtonSound();
}

AdsManager* Ads() { return AdsManager::instance(); }

void ShowInterstitial() {
    if (AdsManager* ads = Ads()) ads->ShowInterstitial();
}

UpdateUI& Refresher() {
    UpdateUI* ui = UpdateUI::instance();
    if (!ui) throw tw::MissingObject("the menu scene has no UpdateUI");
    return *ui;
}

Menu& Controller() {
    Menu* menu = Menu::Find();
    if (!menu) throw tw::MissingObject("the menu scene has no Menu");
    return *menu;
}

ListRow AddRow(tw::Engine& engine, tw::GameObject& rowTemplate, tw::GameObject& content, const std::string& name,
               std::string_view buttonPath, tw::GameObject& target, const std::string& operation) {
    tw::GameObject& row = engine.Instantiate(rowTemplate, &content);
    row.SetName(name);
    row.SetActive(true);
    tw::GameObject& button = row.Child(buttonPath);
    // The button is renamed only after the lookup by path, which goes by the old name. It needs
    // the index itself because the selected element is the button, not the row.
    button.SetName(name);
    button.Get<tw::ui::Button>().onClick.AddBinding(target, operation);
    return {row, button};
}

void SetShown(const tw::Ref<tw::GameObject>& object, bool shown) { object->SetActive(shown); }

int ParseIndex(std::string_view name) {
    int value = -1;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // Parsing stops at the first non-digit, so the end check refuses "3a". An empty name or a
    // number too large for int sets ec, and "-2" parses but is refused as negative.
    if (ec != std::errc() || p != name.data() + name.size() || value < 0) return -1;
    return value;
}

int SelectedIndex() {
    tw::GameObject* selected = tw::ui::EventSystem::current().currentSelectedGameObject().get();
    if (!selected) throw std::invalid_argument("no element is selected");
    int index = ParseIndex(selected->name());
    if (index < 0) throw std::invalid_argument("the selected element \"" + selected->name() + "\" is not a list row");
    return index;
}

int InRangeOrFirst(int index, std::size_t count, std::string_view what) {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
    tw::Log::Warning(std::string(what) + " " + std::to_string(index) + " is outside the catalogue of " +
                     std::to_string(count) + "; showing 0");
    // An empty catalogue also ends here, and 0 is then no valid index into it.
    return 0;
}

void ScrollIntoView(tw::GameObject& content, int index) {
    tw::GameObject* view = content.parent();
    auto* scroll = view ? view->GetComponent<tw::ui::ScrollRect>() : nullptr;
    if (!scroll || index < 0 || index >= content.childCount()) return;
    tw::ui::Padding margin;
    if (auto* layout = content.GetComponent<tw::ui::LayoutGroup>()) {
        layout->Relayout();  // rows added this frame are placed at once
        margin = layout->padding;
    }
    const auto* item = content.GetChild(index).GetComponent<tw::ui::RectTransform>();
    if (!item) return;
    // The row lays its children out from its top-left corner: x grows
    // right, y down.
    const tw::ui::Vec2 size = item->sizeDelta;
    // The pivot is the fraction of the size at which the position lies. Width 100, pivot 0.5 and x
    // 250 give left 200; height 60, pivot 0.5 and y -150 give top 120, the sign turned because y
    // here counts downward.
    const float left = item->anchoredPosition.x - size.x * item->pivot.x;
    const float top = -item->anchoredPosition.y - size.y * (1 - item->pivot.y);
    const tw::ui::Vec2 seen = scroll->viewportSize();
    // With offset 100 and span 300, an item at 380..460 moves the offset to 160, one at 40..120
    // moves it to 40, and one at 150..250 leaves it alone.
    auto shown = [](float at, float lo, float hi, float span) {
        if (lo < at) return lo;
        if (hi > at + span) return hi - span;
        return at;
    };
    tw::ui::Vec2 at = scroll->offset();
    if (scroll->horizontal) at.x = shown(at.x, left - margin.left, left + size.x + margin.right, seen.x);
    if (scroll->vertical) at.y = shown(at.y, top - margin.top, top + size.y + margin.bottom, seen.y);
    scroll->ScrollTo(at);
}

}  // namespace MenuSupport
