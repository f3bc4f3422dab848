// Every registered scene, built and started: each button press, slider and
// toggle binding and countdown end event names an operation its target
// has, so a renamed operation fails here instead of going silent in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedContent.h"
#include "game/level/CountdownAnimation.h"

namespace {

// One component with the operation is enough, whichever it is. Components without an operation
// table are passed over.
bool HasOperation(const tw::GameObject& target, const std::string& operation) {
    for (const auto& c : target.components()) {
        if (const tw::OperationTable* ops = c->Ops(); ops && ops->Find(operation)) return true;
    }
    return false;
}


// Problems are collected, not failed on the spot, so the second test can feed in broken bindings
// and read what is reported.
void CheckBindings(const tw::GameObject& source, const char* kind, const std::vector<tw::ui::Binding>& bindings,
                   std::vector<std::string>& problems) {
    for (const tw::ui::Binding& b : bindings) {
        const tw::GameObject* target = b.target.get();
        // A missing target gets its own message, and must be caught first because the other branch
        // dereferences it.
        if (!target) {
            problems.push_back(std::string(kind) + " on " + source.Path() + ": " + b.operation + " has no target");
        } else if (!HasOperation(*target, b.operation)) {
            problems.push_back(std::string(kind) + " on " + source.Path() + ": " + target->Path() + " has no operation " +
                               b.operation);
        }
    }
}

// Depth first, an object's own bindings before its children's. The count includes faulty bindings
// too: it tells how much was reached, not how much passed.
void Walk(const tw::GameObject& o, std::vector<std::string>& problems, int& checked) {
    if (const auto* b = o.GetComponent<tw::ui::Button>()) {
        CheckBindings(o, "button", b->onClick.bindings, problems);
        checked += static_cast<int>(b->onClick.bindings.size());
    }
    if (const auto* s = o.GetComponent<tw::ui::Slider>()) {
        CheckBindings(o, "slider", s->onValueChanged.bindings, problems);
        checked += static_cast<int>(s->onValueChanged.bindings.size());
    }
    if (const auto* t = o.GetComponent<tw::ui::Toggle>()) {
        CheckBindings(o, "toggle", t->onValueChanged.bindings, problems);
        checked += static_cast<int>(t->onValueChanged.bindings.size());
    }
    // A countdown stores just an operation name and no target, so the name is looked up on the
    // countdown's own object.
    if (const auto* c = o.GetComponent<CountdownAnimation>()) {
        ++checked;
        if (!HasOperation(o, c->endEvent)) problems.push_back("countdown on " + o.Path() + ": no operation " + c->endEvent);
    }
    for (const auto& child : o.children()) Walk(*child, problems, checked);
}

TEST(BindingCheck, EveryBindingOfEverySceneNamesAnOperationOfItsTarget) {
    const tw::test::ShippedContent& shipped = tw::test::Shipped();
    // One engine at a time: the names come from a probe that is gone
    // before the scenes are built.
    const std::vector<std::string> names = [&shipped] {
        tw::test::TestEngine probe(1, &shipped.assets);
        Scenes::RegisterAll(probe.engine, shipped.content);
        return probe.engine.SceneNames();
    }();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        tw::test::TestEngine t(1, &shipped.assets);
        Scenes::RegisterAll(t.engine, shipped.content);
        tw::LogCapture quiet;
        // The splash comes first for each scene, since it creates the long-lived objects that the
        // later scenes run with. When the splash itself is the one under test, it is not loaded
        // again.
        ASSERT_TRUE(t.engine.LoadSceneNow(Scenes::Splash));
        t.Frames(2);
        tw::ads::control::ForceFill(tw::ads::AdKind::Interstitial, false);
        if (name != Scenes::Splash) {
            ASSERT_TRUE(t.engine.LoadSceneNow(name)) << name;
        }
        t.Frames(2);  // Start builds the list rows, and binds them
        std::vector<std::string> problems;
        int checked = 0;
        for (const auto& root : t.engine.Roots()) Walk(*root, problems, checked);
        // These failures don't stop the test, so one run lists the problems of one scene after
        // another. A scene that fails to load does end it.
        for (const std::string& p : problems) ADD_FAILURE() << name << ": " << p;
        if (name == Scenes::Menu) {
            // Finding no problems proves little if the walk found no bindings. This minimum fails
            // the test if the menu's rows were not built by the time of the walk.
            EXPECT_GT(checked, 80) << "the menu's bindings were not reached";
        }
    }
}

// The check itself: a binding to an operation its target lacks is caught.
TEST(BindingCheck, ARenamedOperationIsReported) {
    // Two faults are planted: a countdown whose end event its own object lacks, and a button bound
    // to an operation that Target lacks.
    tw::test::TestEngine t;
    t.Load("S", [](tw::Engine& e) {
        auto& target = e.CreateObject("Target");
        target.AddComponent<CountdownAnimation>().endEvent = "NoSuchEnd";
        e.CreateObject("Press").AddComponent<tw::ui::Button>().onClick.AddBinding(target, "GoToNowhere");
    });
    std::vector<std::string> problems;
    int checked = 0;
    for (const auto& root : t.engine.Roots()) Walk(*root, problems, checked);
    // The indexes below need exactly two entries, and rely on Target being walked before Press,
    // the order in which they were created.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("no operation NoSuchEnd"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("has no operation GoToNowhere"), std::string::npos) << problems[1];
}

}  // namespace
