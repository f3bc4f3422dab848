#pragma once
// The menu scene built from the shipped content on a headless engine: the
// first scene's long-lived objects with consent given, then "Menu" with
// whatever stored values a test sets first.
#include <gtest/gtest.h>

#include <string>

#include "ShippedContent.h"
#include "game/content/ContentLoader.h"
#include "game/menu/Menu.h"
#include "game/menu/UpdateUI.h"
#include "platform/ObjectNames.h"

namespace menutest {

using tw::test::Shipped;

class MenuFixture : public tw::test::ShippedGameTest {
protected:
    void SetUp() override {
        StartAtSplash();
        ASSERT_NO_FATAL_FAILURE(AnswerConsent());
        Frames(1);
        NoAds();
    }
    // Into the menu scene; its Start runs on the frame after the load.
    void EnterMenu() {
        ASSERT_NO_FATAL_FAILURE(Enter(Scenes::Menu));
        engine().Step();
    }

    ::Menu& Controller() { return Only(tw::names::kMenu).template Get<::Menu>(); }
    UpdateUI& Ui() { return *UpdateUI::instance(); }
    // The object a field of the menu's refresher or controller refers to.
    tw::GameObject& Field(const tw::Component& c, const std::string& field) {
        const tw::FieldFn* fn = c.Ops()->FindField(field);
        if (!fn || !(*fn)(c)) throw tw::MissingObject("no field " + field);
        return *(*fn)(c);
    }
    std::string Text(const tw::Ref<tw::ui::Text>& t) { return t->text; }
    bool Shown(const tw::Ref<tw::GameObject>& o) { return o->activeInHierarchy(); }
    // A row's button of a list: content/i/i.
    tw::GameObject& Row(const tw::Ref<tw::GameObject>& content, int i, const std::string& path = "") {
        tw::GameObject& row = content->GetChild(i);
        return path.empty() ? row.Child(std::to_string(i)) : row.Child(path);
    }
};

}  // namespace menutest
