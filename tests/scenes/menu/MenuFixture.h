#pragma once
// The menu scene built from the shipped content on a headless engine: the
// first scene's long-lived objects with consent given, then "Menu" with
// whatever stored values a test sets first.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/FileAssets.h"
#include "game/content/ContentLoader.h"
#include "game/menu/Menu.h"
#include "game/menu/UpdateUI.h"
#include "kits/ads/AdsTestControl.h"
#include "platform/ObjectNames.h"
#include "platform/PlayerPrefs.h"
#include "platform/Ui.h"
#include "scenes/Scenes.h"
#include "TestEngine.h"

namespace menutest {

struct ShippedContent {
    tw::FileAssets assets{std::string(TW_SOURCE_DIR) + "/assets"};
    Content content = Scenes::LoadGameContent(assets);
};

inline const ShippedContent& Shipped() {
    static const ShippedContent shipped;
    return shipped;
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::RegisterAll(engine(), Shipped().content);
        engine().LoadSceneNow(Scenes::Splash);
        Frames(2);
        ASSERT_TRUE(Only("Personal").Get<tw::ui::Button>().Press());
        Frames(1);
        NoAds();
    }
    // No ad unless a test asks for one: an ad suspends the frames.
    void NoAds() {
        tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, false);
        tw::ads::control::ForceFill(tw::ads::AdKind::Rewarded, false);
    }
    // Into the menu scene; its Start runs on the frame after the load.
    void EnterMenu() {
        engine().LoadScene(Scenes::Menu);
        engine().Step();
        ASSERT_EQ(engine().activeSceneName(), Scenes::Menu);
        engine().Step();
    }

    tw::Engine& engine() { return te.engine; }
    void Frames(int n) { engine().RunFrames(n); }
    void SetInt(std::string_view key, int v) { tw::PlayerPrefs::SetInt(key, v); }
    void SetFloat(std::string_view key, float v) { tw::PlayerPrefs::SetFloat(key, v); }
    int GetInt(std::string_view key, int def = -1) { return tw::PlayerPrefs::GetInt(key, def); }
    float GetFloat(std::string_view key, float def = -1) { return tw::PlayerPrefs::GetFloat(key, def); }

    tw::GameObject& Only(std::string_view name) {
        auto all = engine().FindAll(name);
        if (all.size() != 1) {
            ADD_FAILURE() << all.size() << " objects named " << name;
            throw tw::MissingObject(std::string(name));
        }
        return *all.front();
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
    bool Press(tw::GameObject& o) { return o.Get<tw::ui::Button>().Press(); }
    // A row's button of a list: content/i/i.
    tw::GameObject& Row(const tw::Ref<tw::GameObject>& content, int i, const std::string& path = "") {
        tw::GameObject& row = content->GetChild(i);
        return path.empty() ? row.Child(std::to_string(i)) : row.Child(path);
    }

    tw::test::TestEngine te{1, &Shipped().assets};
};

}  // namespace menutest
