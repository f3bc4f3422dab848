// The authored menu scene: every field of the controller and the refresher
// wired, one screen shown at a time, the header and the ad cadence.
#include "MenuFixture.h"

#include "platform/Log.h"

namespace {

using menutest::MenuFixture;

TEST_F(MenuFixture, EveryFieldOfControllerAndRefresherIsWired) {
    EnterMenu();
    for (const tw::Component* c : {static_cast<const tw::Component*>(&Controller()), static_cast<const tw::Component*>(&Ui())}) {
        const auto names = c->Ops()->FieldNames();
        EXPECT_GE(names.size(), 18u);
        for (const std::string& name : names) {
            EXPECT_NE((*c->Ops()->FindField(name))(*c), nullptr) << c->TypeName() << "." << name;
        }
    }
}

TEST_F(MenuFixture, ASecondRefresherInTheSceneDoesNotTakeOver) {
    EnterMenu();
    UpdateUI* live = UpdateUI::instance();
    engine().CreateObject("Extra").AddComponent<UpdateUI>();
    Frames(1);
    EXPECT_EQ(UpdateUI::instance(), live);
    // The next menu scene's refresher does.
    EnterMenu();
    EXPECT_NE(UpdateUI::instance(), nullptr);
    EXPECT_EQ(&Ui(), &Controller().gameObject().Get<UpdateUI>());
}

}  // namespace
