#pragma once
// A menu-like scene for widget tests: a controller with bindable
// operations that notes every call in a shared journal.
#include <stdexcept>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Ui.h"

namespace tw::test {

struct MenuProbe : Behaviour<MenuProbe> {
    std::vector<std::string>* journal = nullptr;

    static void Bind(Operations<MenuProbe>& ops) {
        ops.Add("Open", &MenuProbe::Open)
            .Add("PickLevel", &MenuProbe::PickLevel)
            .Add("PickSelected", &MenuProbe::PickSelected)
            .Add("SetSensitivity", &MenuProbe::SetSensitivity)
            .Add("SetAutoFire", &MenuProbe::SetAutoFire)
            .Add("Explode", &MenuProbe::Explode);
    }
    void Open() { Note("Open"); }
    void PickLevel(int level) { Note("PickLevel " + std::to_string(level)); }
    // As list rows do: the index is the pressed button's name.
    void PickSelected() { Note("PickSelected " + ui::EventSystem::current().currentSelectedGameObject()->name()); }
    void SetSensitivity(float value) { Note("SetSensitivity " + FormatFloat(value)); }
    void SetAutoFire(bool on) { Note(on ? "SetAutoFire on" : "SetAutoFire off"); }
    void Explode() { throw std::runtime_error("boom"); }
    void Note(const std::string& what) {
        if (journal) journal->push_back(what);
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.Load("S", [this](Engine& e) {
            canvas = &e.CreateObject("Canvas");
            canvas->AddComponent<ui::Canvas>();
            menu = &e.CreateObject("Menu");
            menu->AddComponent<MenuProbe>().journal = &journal;
        });
    }
    // A widget object under the canvas, with its layout.
    GameObject& Widget(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = t.engine.CreateObject(name, parent ? parent : canvas);
        o.AddComponent<ui::RectTransform>();
        return o;
    }
    ui::Button& MakeButton(const std::string& name, GameObject* parent = nullptr) {
        return Widget(name, parent).AddComponent<ui::Button>();
    }
    // A button with a picture, its bottom left at x, y from its parent's;
    // a press is journalled as "press NAME".
    ui::Button& ButtonAt(const std::string& name, float x, float y, float w = 60, float h = 40,
                         GameObject* parent = nullptr) {
        GameObject& o = Widget(name, parent);
        auto& rt = o.Get<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = {w, h};
        rt.anchoredPosition = {x, y};
        o.AddComponent<ui::Image>();
        auto& b = o.AddComponent<ui::Button>();
        b.onClick.AddListener([this, name] { journal.push_back("press " + name); });
        return b;
    }
    GameObject* Selected() { return ui::EventSystem::Of(t.engine).currentSelectedGameObject().get(); }

    TestEngine t;
    GameObject* canvas = nullptr;
    GameObject* menu = nullptr;
    std::vector<std::string> journal;
};

}  // namespace tw::test
