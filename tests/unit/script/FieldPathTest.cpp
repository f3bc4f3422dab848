// Script paths that start at a component's field: "Type.field/child".
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "engine/app/ScriptError.h"
#include "engine/app/ScriptPath.h"
#include "platform/ui/Text.h"

namespace tw {
namespace {

// Checks how a script path beginning with a component type and one of its bound fields is resolved
// to an object. Bind makes the two references reachable by name; the test builds a small tree,
// points them into it and resolves paths through them. A reference to a component leads to the
// object that carries it.
class Screens final : public Behaviour<Screens> {
public:
    static void Bind(Operations<Screens>& ops) { ops.Field("panel", &Screens::panel).Field("title", &Screens::title); }
    Ref<GameObject> panel;
    Ref<ui::Text> title;
};

TEST(FieldPath, FollowsTheFieldThenChildNames) {
    test::TestEngine t;
    t.Load("S", [](Engine& e) {
        auto& root = e.CreateObject("Root");
        auto& screens = root.AddComponent<Screens>();
        auto& panel = e.CreateObject("Panel", &root);
        auto& list = e.CreateObject("List", &panel);
        // The inner call runs first and makes a "4" under List, which becomes the parent of the
        // outer "4"; equal names on two levels must be followed one step at a time.
        e.CreateObject("4", &e.CreateObject("4", &list));
        screens.panel = panel;
        screens.title = e.CreateObject("Title", &panel).AddComponent<ui::Text>();
        e.CreateObject("v1.2");  // a dotted object name is still a name
        panel.SetActive(false);  // hidden objects are found too
    });
    EXPECT_EQ(ResolveScriptPath(t.engine, "Screens.panel").name(), "Panel");
    EXPECT_EQ(ResolveScriptPath(t.engine, "Screens.title").name(), "Title");
    EXPECT_EQ(ResolveScriptPath(t.engine, "Screens.panel/List/4/4").Path(), "Root/Panel/List/4/4");
    EXPECT_EQ(ResolveScriptPath(t.engine, "v1.2").name(), "v1.2");
    // One path names a field that was never bound, the other a child that does not exist; both
    // must throw, not return some nearby object.
    for (const char* bad : {"Screens.nothing", "Screens.panel/Missing"}) {
        EXPECT_THROW(ResolveScriptPath(t.engine, bad), ScriptError) << bad;
    }
}

}  // namespace
}  // namespace tw
