// World poses are kept between changes: every kind of change above an
// object must show in its pose at once, equal to a fresh composition.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "TestEngine.h"

using namespace tw;

namespace {

// The world point composed from the root down, ignoring any kept pose: each
// level places the local pose below it inside its own.
Vec3 Composed(const GameObject& o, const Vec3& local = {}) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &o; at; at = at->parent()) chain.insert(chain.begin(), at);
    Vec3 position, scale{1, 1, 1};
    Quat rotation;
    for (const GameObject* at : chain) {
        const Transform& t = at->transform();
        position = position + rotation.Rotate(t.localPosition->Scaled(scale));
        rotation = rotation * t.localRotation.get();
        scale = scale.Scaled(t.localScale);
    }
    return position + rotation.Normalized().Rotate(local.Scaled(scale));
}

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Change {
    const char* what;
    std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> apply;
};

// A component written alone would leave the kept pose stale: it must not
// compile, while reading one does.
static_assert(!std::is_assignable_v<decltype((std::declval<Transform&>().localPosition.x)), float>);
static_assert(std::is_convertible_v<decltype((std::declval<Transform&>().localPosition.x)), float>);
static_assert(std::is_assignable_v<decltype((std::declval<Transform&>().localPosition)), Vec3>);

TEST(Transform, ACopiedFieldIsAPlainValue) {
    test::TestEngine t;
    GameObject& o = t.engine.CreateObject("O");
    o.transform().localPosition = {1, 2, 3};
    auto copy = o.transform().localPosition;
    copy = Vec3{9, 9, 9};
    EXPECT_EQ(copy.x, 9.0f);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
    o.transform().localPosition += Vec3{1, 0, 0};
    EXPECT_EQ(o.transform().position(), Vec3(2, 2, 3));
}

TEST(Transform, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    test::TestEngine t;
    const std::vector<Change> changes{
        {"root moved", [](GameObject& r, auto&, auto&, auto&) { r.transform().localPosition = {5, 0, -2}; }},
        {"root turned", [](GameObject& r, auto&, auto&, auto&) { r.transform().localRotation = Quat::Euler(0, 90); }},
        {"middle scaled", [](auto&, GameObject& m, auto&, auto&) { m.transform().localScale = {2, 1, 3}; }},
        {"middle placed in world", [](auto&, GameObject& m, auto&, auto&) { m.transform().SetPosition({1, 1, 1}); }},
        {"leaf turned in world", [](auto&, auto&, GameObject& l, auto&) { l.transform().SetRotation(Quat::Euler(30, 0)); }},
        {"middle moved to another parent", [](auto&, GameObject& m, auto&, GameObject& o) { m.SetParent(&o); }},
        {"other parent moved", [](auto&, auto&, auto&, GameObject& o) { o.transform().localPosition = {0, 7, 0}; }},
        {"middle made a root", [](auto&, GameObject& m, auto&, auto&) { m.SetParent(nullptr); }},
    };
    GameObject& root = t.engine.CreateObject("Root");
    GameObject& mid = t.engine.CreateObject("Mid", &root);
    GameObject& leaf = t.engine.CreateObject("Leaf", &mid);
    GameObject& other = t.engine.CreateObject("Other");
    other.transform().localRotation = Quat::Euler(0, -45);
    mid.transform().localPosition = {0, 2, 1};
    leaf.transform().localPosition = {1, 0, 0};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf.transform().position();  // keep the pose before the change
        (void)mid.transform().rotation();
        c.apply(root, mid, leaf, other);
        ExpectNear(leaf.transform().position(), Composed(leaf));
        ExpectNear(leaf.transform().TransformPoint({0, 0, 1}), Composed(leaf, {0, 0, 1}));
        ExpectNear(mid.transform().position(), Composed(mid));
    }
}

}  // namespace
