// List containers: columns, rows and grids with spacing and padding, laid
// out again when children come and go; scroll views by drag, wheel and
// the keys while focused; the key-down-this-frame input.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Input.h"

using namespace tw;
using tw::test::UiTest;
using ui::Vec2;

namespace {

class ListTest : public UiTest {
protected:
    // A fixed 400 x 300 container at the canvas centre with `n` items of
    // `item` size.
    ui::LayoutGroup& List(ui::LayoutAxis axis, int n, Vec2 item) {
        GameObject& box = Widget("List");
        box.Get<ui::RectTransform>().SetFixed({400, 300});
        auto& list = box.AddComponent<ui::LayoutGroup>();
        list.axis = axis;
        list.padding = {10, 10, 20, 20};
        list.spacing = {5, 8};
        list.fitContent = false;
        for (int i = 0; i < n; ++i) Widget(std::to_string(i), &box).Get<ui::RectTransform>().sizeDelta = item;
        list.Relayout();
        return list;
    }
    // The item's rectangle inside its container's own rectangle, y down
    // from the container's top-left corner: {left, top, width, height}.
    ui::Rect Place(const ui::LayoutGroup& list, int i) {
        const auto& rt = list.gameObject().GetChild(i).Get<ui::RectTransform>();
        const ui::Rect box{0, 0, 400, 300};
        const ui::Rect r = rt.RectIn(box);
        return {r.x, box.height - (r.y + r.height), r.width, r.height};
    }
};

TEST_F(ListTest, ColumnRowAndGridPlaceFromTheTopLeftInsideThePadding) {
    struct Case {
        ui::LayoutAxis axis;
        int index;
        ui::Rect expected;
    };
    const Case cases[] = {
        {ui::LayoutAxis::Vertical, 0, {10, 20, 100, 40}},
        {ui::LayoutAxis::Vertical, 2, {10, 20 + 2 * 48, 100, 40}},
        {ui::LayoutAxis::Horizontal, 1, {10 + 105, 20, 100, 40}},
        {ui::LayoutAxis::Grid, 2, {10 + 2 * 105, 20, 100, 40}},  // 380 wide holds three
        {ui::LayoutAxis::Grid, 3, {10, 20 + 48, 100, 40}},
    };
    for (const Case& c : cases) {
        if (GameObject* old = t.engine.Find("List")) {
            t.engine.Destroy(*old);
            t.Frames(1);
        }
        auto& list = List(c.axis, 4, {100, 40});
        EXPECT_EQ(Place(list, c.index), c.expected) << static_cast<int>(c.axis) << " #" << c.index;
    }
}

TEST_F(ListTest, ContentGrowsToItsChildrenAndRelaysWhenTheyChange) {
    auto& list = List(ui::LayoutAxis::Vertical, 3, {100, 40});
    list.fitContent = true;
    list.Relayout();
    // 20 + 3 x 40 + 2 x 8 + 20
    EXPECT_FLOAT_EQ(list.gameObject().Get<ui::RectTransform>().sizeDelta.y, 176);

    // A copy of a template keeps its size and goes to the end.
    GameObject& tmpl = Widget("Template");
    tmpl.Get<ui::RectTransform>().sizeDelta = {120, 60};
    GameObject& copy = t.engine.Instantiate(tmpl, &list.gameObject());
    t.Frames(1);
    EXPECT_EQ(Place(list, 3), (ui::Rect{10, 20 + 3 * 48, 120, 60}));
    EXPECT_FLOAT_EQ(list.gameObject().Get<ui::RectTransform>().sizeDelta.y, 176 + 8 + 60);

    // Hidden or removed children give up their place.
    list.gameObject().GetChild(0).SetActive(false);
    t.Frames(1);
    EXPECT_EQ(Place(list, 1).y, 20);
    t.engine.Destroy(copy);
    t.Frames(2);
    EXPECT_FLOAT_EQ(list.gameObject().Get<ui::RectTransform>().sizeDelta.y, 20 + 40 + 8 + 40 + 20);
}

TEST_F(ListTest, ScrollViewClampsDragWheelAndFocusedKeys) {
    GameObject& view = Widget("View");
    view.Get<ui::RectTransform>().SetFixed({400, 200});
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    GameObject& content = Widget("Content", &view);
    auto& rt = content.Get<ui::RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    auto& list = content.AddComponent<ui::LayoutGroup>();
    list.spacing = {0, 0};
    for (int i = 0; i < 10; ++i) MakeButton(std::to_string(i), &content).gameObject().Get<ui::RectTransform>().sizeDelta = {400, 50};
    list.Relayout();
    scroll.content = rt;
    EXPECT_EQ(scroll.maxOffset(), (Vec2{0, 300}));  // 500 of content in 200 of view

    scroll.DragBy({0, 120});  // content pushed up
    EXPECT_FLOAT_EQ(scroll.offset().y, 120);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 120);
    scroll.DragBy({0, 1000});
    EXPECT_FLOAT_EQ(scroll.offset().y, 300);
    ui::PointerEvent wheel;
    wheel.wheel = 1;  // one notch back towards the start
    EXPECT_TRUE(scroll.OnScroll(wheel));
    EXPECT_FLOAT_EQ(scroll.offset().y, 300 - scroll.wheelStep);
    scroll.ScrollBy(-100);
    EXPECT_FLOAT_EQ(scroll.offset().y, 300);
    wheel.wheel = -1;  // at the end already: passed on
    EXPECT_FALSE(scroll.OnScroll(wheel));
    ui::PointerEvent drag;
    drag.delta = {0, -50};
    EXPECT_TRUE(scroll.OnBeginDrag(drag));
    scroll.OnDrag(drag);
    EXPECT_FLOAT_EQ(scroll.offset().y, 250);
    scroll.ScrollTo({0, 300});

    // Keys scroll only while something inside the view is selected.
    auto key = [&](Key k) {
        Input::Of(t.engine).PressKey(k);
        t.Frames(1);
    };
    key(Key::Home);
    EXPECT_FLOAT_EQ(scroll.offset().y, 300);
    ASSERT_TRUE(content.GetChild(2).Get<ui::Button>().Press());
    key(Key::Home);
    EXPECT_FLOAT_EQ(scroll.offset().y, 0);
    key(Key::PageDown);
    EXPECT_FLOAT_EQ(scroll.offset().y, 200);
    key(Key::Up);
    EXPECT_FLOAT_EQ(scroll.offset().y, 200 - scroll.keyStep);
    key(Key::End);
    EXPECT_FLOAT_EQ(scroll.offset().y, 300);
}

TEST_F(UiTest, AKeyIsDownForTheOneFrameAfterItsPress) {
    Input& in = Input::Of(t.engine);
    in.PressKey(Key::Back);
    EXPECT_FALSE(in.BackPressed());  // not until the frame runs
    t.Frames(1);
    EXPECT_TRUE(in.BackPressed());
    EXPECT_FALSE(in.GetKeyDown(Key::Up));
    t.Frames(1);
    EXPECT_FALSE(in.BackPressed());
}

}  // namespace
