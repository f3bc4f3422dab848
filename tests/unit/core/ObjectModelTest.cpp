// The object model: lifecycle order, lookup, cloning, deferred destroy and
// weak references.
#include <gtest/gtest.h>

#include "TestEngine.h"

using namespace tw;

namespace {

// Drives a real engine through scene loads and frames and compares the lifecycle calls its
// components record. Probe appends its tag and the callback's name to the list this pointer names,
// and the ObjectModel fixture points it at a fresh list for each test. Scenes are built inside
// t.Load, frames are stepped with t.Frames, and the recorded order is then compared. Later tests
// use the same fixture for lookup, cloning, weak references, throwing callbacks and operations
// invoked by name.
std::vector<std::string>* g_calls = nullptr;

struct Probe : Behaviour<Probe> {
    std::string tag = "p";
    // Plain data for the clone test, which expects a copy to carry it.
    int value = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        // The pointer is null outside a running test, so a callback arriving then records nothing.
        if (g_calls) g_calls->push_back(tag + "." + what);
    }
};

struct Thrower : Behaviour<Thrower> {
    int updates = 0;
    void Update() override {
        ++updates;
        // at() on an empty vector throws std::out_of_range, so every Update of this component
        // fails.
        std::vector<int> v;
        (void)v.at(3);
    }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // Runs before the fixture's members are destroyed, so callbacks fired while the engine is torn
    // down don't write to the list.
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    test::TestEngine t;
};

TEST_F(ObjectModel, LifecycleRunsInFixedOrderAndSceneFieldsAreSetBeforeAwake) {
    int seenAtAwake = -1;
    struct Reader : Behaviour<Reader> {
        int field = 0;
        int* seen = nullptr;
        void Awake() override { *seen = field; }
    };
    t.Load("S", [&](Engine& e) {
        auto& a = e.CreateObject("A").AddComponent<Probe>();
        a.tag = "a";
        auto& r = e.CreateObject("R").AddComponent<Reader>();
        r.seen = &seenAtAwake;
        // Awake still sees 42, which means it waits until the load function has returned.
        r.field = 42;  // set after AddComponent, as a scene file would
    });
    EXPECT_EQ(seenAtAwake, 42);
    // Loading alone gives Awake and OnEnable; Start comes with the first frame, just before the
    // first Update, and is not repeated in the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    t.Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

    calls.clear();
    GameObject* a = t.engine.Find("A");
    // The frame run while inactive must add no Update, which is why the list below holds just
    // OnDisable and OnEnable.
    a->SetActive(false);
    t.Frames(1);
    a->SetActive(true);
    // Destroy only marks the object here: no OnDestroy has been recorded by the next check.
    t.engine.Destroy(*a);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    t.Frames(1);  // destroyed at the end of the frame, after its last Update
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_EQ(t.engine.Find("A"), nullptr);
}

TEST_F(ObjectModel, ComponentsMadeDuringAFrameStartOnTheNextAndStartOnlyOnesStartToo) {
    struct StartOnly : Behaviour<StartOnly> {
        int starts = 0;
        void Start() override { ++starts; }
    };
    struct Spawner : Behaviour<Spawner> {
        Probe* made = nullptr;
        void Update() override {
            if (!made) {
                // The null check around this makes one object in the first frame and none after.
                // Unlike during a scene load, the new component awakes at once, before its tag is
                // set.
                made = &engine().CreateObject("Made").AddComponent<Probe>();
                made->tag = "m";
            }
        }
    };
    t.Load("S", [](Engine& e) {
        e.CreateObject("Spawner").AddComponent<Spawner>();
        e.CreateObject("Once").AddComponent<StartOnly>();
    });
    t.Frames(1);
    // Made with the default tag: Awake and OnEnable run inside AddComponent.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    t.Frames(1);
    // The same component now reports as "m", and its Start and first Update come one frame after
    // it was made.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "m.Start", "m.Update"}));
    EXPECT_EQ(t.engine.Find("Once")->GetComponent<StartOnly>()->starts, 1);
}

TEST_F(ObjectModel, InactiveObjectsAwakeOnFirstActivation) {
    t.Load("S", [](Engine& e) {
        auto& o = e.CreateObject("Hidden");
        o.AddComponent<Probe>().tag = "h";
        // Switched off before the load function returns, so Awake has not run yet and is held
        // back.
        o.SetActive(false);
    });
    t.Frames(1);
    EXPECT_TRUE(calls.empty());
    // Find skips inactive objects, so FindAll has to fetch it. Activation runs Awake and OnEnable
    // on the spot, without a frame.
    t.engine.FindAll("Hidden").at(0)->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(ObjectModel, FindSeesOnlyActiveObjectsAndDescendantsByName) {
    t.Load("S", [](Engine& e) {
        auto& root = e.CreateObject("Root");
        auto& mid = e.CreateObject("Mid", &root);
        e.CreateObject("Leaf", &mid);
        e.CreateObject("Off", &root).SetActive(false);
    });
    GameObject* root = t.engine.Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(t.engine.Find("Leaf")->Path(), "Root/Mid/Leaf");
    EXPECT_EQ(t.engine.Find("Root/Mid/Leaf"), t.engine.Find("Leaf"));
    EXPECT_EQ(t.engine.Find("Off"), nullptr);
    EXPECT_EQ(t.engine.FindAll("Off").size(), 1u);
    EXPECT_EQ(root->FindDescendant("Leaf")->name(), "Leaf");
    // The inactive Off counts as a child next to Mid, so valid indexes are 0 and 1, and 2 is the
    // first to throw.
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_THROW(root->GetChild(2), std::out_of_range);
    EXPECT_THROW(root->Child("Nope"), MissingObject);
}

TEST_F(ObjectModel, CloneCopiesLayoutComponentsAndFieldsUnderTheParent) {
    t.Load("S", [](Engine& e) {
        auto& tmpl = e.CreateObject("Row");
        tmpl.transform().localPosition = {1, 2, 3};
        auto& label = e.CreateObject("Label", &tmpl);
        label.AddComponent<Probe>().value = 7;
        e.CreateObject("List");
    });
    GameObject& list = *t.engine.Find("List");
    // Cloning Row brings its child Label along, with the Probe and its value of 7.
    GameObject& copy = t.engine.Instantiate(*t.engine.Find("Row"), &list);
    copy.SetName("0");
    EXPECT_EQ(copy.Path(), "List/0");
    EXPECT_EQ(copy.transform().localPosition, Vec3(1, 2, 3));
    Probe* p = copy.Child("Label").GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 7);
    // The copied component is an object of its own, so it must not share the original's id.
    EXPECT_NE(p->id(), t.engine.Find("Row/Label")->GetComponent<Probe>()->id());
}

TEST_F(ObjectModel, RefsReportGoneAfterDestroyAndIdsAreNeverReused) {
    t.Load("S", [](Engine& e) { e.CreateObject("A").AddComponent<Probe>(); });
    GameObject* a = t.engine.Find("A");
    Ref<Probe> ref(a->GetComponent<Probe>());
    // Kept aside, as the component is gone by the time ids are compared.
    std::uint64_t oldId = ref.id();
    t.engine.Destroy(*a);
    EXPECT_TRUE(ref.alive());  // until the end of the frame
    t.Frames(1);
    EXPECT_FALSE(ref.alive());
    // Using a dead reference throws instead of touching freed memory; a and its component must not
    // be used through raw pointers from here on.
    EXPECT_THROW(ref->value++, MissingObject);
    auto& b = t.engine.CreateObject("B").AddComponent<Probe>();
    // Greater, not merely different: ids keep rising even after a component is destroyed.
    EXPECT_GT(b.id(), oldId);
}

TEST_F(ObjectModel, AThrowingCallbackLogsOneLineAndTheFrameGoesOn) {
    t.Load("S", [](Engine& e) {
        e.CreateObject("Bad").AddComponent<Thrower>();
        e.CreateObject("Good").AddComponent<Probe>().tag = "g";
    });
    LogCapture log;
    t.Frames(3);
    // One error per frame for three frames: a component that throws is neither removed nor
    // silenced, and Good still gets its three updates.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Update failed in Thrower on \"Bad\""));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "g.Update"), 3);
}

struct Ops : Behaviour<Ops> {
    int total = 0;
    std::string last;
    // Lists the methods that can be called by name; a name not added here, such as "Nope", gives
    // UnknownOperation.
    static void Bind(Operations<Ops>& ops) {
        ops.Add("Add", &Ops::Add).Add("Name", &Ops::Name).Add("Boom", &Ops::Boom);
    }
    void Add(int n) { total += n; }
    void Name(std::string s) { last = s; }
    void Boom() { throw std::out_of_range("index 9"); }
};

TEST_F(ObjectModel, OperationsAreInvokedByNameWithTypedArguments) {
    t.Load("S", [](Engine& e) { e.CreateObject("O").AddComponent<Ops>(); });
    GameObject& o = *t.engine.Find("O");
    auto& ops = *o.GetComponent<Ops>();
    using R = Engine::InvokeResult;
    // The argument travels as text and is converted to the method's parameter type: "5" becomes
    // the int 5, while "x y" reaches Name whole, space included.
    EXPECT_EQ(t.engine.InvokeOperation(o, "Add", std::string("5")), R::Ok);
    EXPECT_EQ(t.engine.InvokeOperation(o, "Name", std::string("x y")), R::Ok);
    EXPECT_EQ(ops.total, 5);
    EXPECT_EQ(ops.last, "x y");
    std::string err;
    // Text that is no int and a missing argument are both BadArgument.
    EXPECT_EQ(t.engine.InvokeOperation(o, "Add", std::string("five"), &err), R::BadArgument);
    EXPECT_EQ(t.engine.InvokeOperation(o, "Add", std::nullopt), R::BadArgument);
    EXPECT_EQ(t.engine.InvokeOperation(o, "Nope", std::nullopt), R::UnknownOperation);
    LogCapture log;
    // The exception does not reach the caller: it becomes Failed, and its text, "index 9", ends
    // the logged line.
    EXPECT_EQ(t.engine.InvokeOperation(o, "Boom", std::nullopt), R::Failed);
    EXPECT_TRUE(log.Contains("Boom failed in Ops on \"O\": index 9"));
}

}  // namespace
