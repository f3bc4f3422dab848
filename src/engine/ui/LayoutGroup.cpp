/*
 * Lays a group's children out in a column, a row or a grid by writing their anchors and positions,
 * then records the content size and can fit the group to it. Update compares a signature of the
 * placed children's order, ids and sizes with the one last laid out and does the work again when
 * they differ. A new padding, spacing or axis is not in the signature, so it takes effect at the
 * next Relayout.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace tw::ui {

namespace {
// Children being destroyed, hidden or without a layout take no place.
bool Placed(const GameObject& child) {
    return !child.destroyed() && child.activeSelf() && child.GetComponent<RectTransform>();
}
}  // namespace

std::vector<std::uint64_t> LayoutGroup::Signature() const {
    std::vector<std::uint64_t> sig;
    for (const auto& child : gameObject().children()) {
        if (!Placed(*child)) continue;
        const auto& rt = child->Get<RectTransform>();
        sig.push_back(child->id());
        // Compared as bits, so a NaN size equals itself and does not force a relayout on each
        // update.
        sig.push_back(std::bit_cast<std::uint32_t>(rt.sizeDelta.x));
        sig.push_back(std::bit_cast<std::uint32_t>(rt.sizeDelta.y));
    }
    return sig;
}

void LayoutGroup::Update() {
    if (Signature() != laidOut_) Relayout();
}

int LayoutGroup::Columns(float firstWidth) const {
    if (columns > 0) return columns;
    const auto* own = gameObject().GetComponent<RectTransform>();
    if (!own || own->anchorMin.x != own->anchorMax.x || firstWidth <= 0) return 1;
    // The last cell needs no spacing after it, so one is added to the room: 320 of room, cells of
    // 100 and spacing 10 give floor(330 / 110) = 3.
    const float room = own->sizeDelta.x - padding.left - padding.right;
    return std::max(1, static_cast<int>(std::floor((room + spacing.x) / (firstWidth + spacing.x))));
}

void LayoutGroup::Relayout() {
    laidOut_ = Signature();
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject().children()) {
        if (Placed(*child)) cells.push_back(&child->Get<RectTransform>());
    }
    // x grows right from the left edge, y grows down from the top edge.
    float x = padding.left;
    float y = padding.top;
    float rowHeight = 0;
    float widest = 0;
    const int perRow = axis == LayoutAxis::Grid && !cells.empty() ? Columns(cells.front()->sizeDelta.x) : 1;
    int inRow = 0;
    for (RectTransform* rt : cells) {
        const Vec2 size = rt->sizeDelta;
        if (axis == LayoutAxis::Grid && inRow == perRow) {
            x = padding.left;
            y += rowHeight + spacing.y;
            rowHeight = 0;
            inRow = 0;
        }
        rt->anchorMin = rt->anchorMax = {0, 1};
        // The pivot is placed, not the corner: a 100 by 40 cell with its pivot at the middle, at x
        // 10 and y 20, gets (60, -40).
        rt->anchoredPosition = {x + size.x * rt->pivot.x, -(y + size.y * (1 - rt->pivot.y))};
        widest = std::max(widest, x + size.x);
        rowHeight = std::max(rowHeight, size.y);
        switch (axis) {
            case LayoutAxis::Vertical:
                y += size.y + spacing.y;
                rowHeight = 0;
                break;
            case LayoutAxis::Horizontal: x += size.x + spacing.x; break;
            case LayoutAxis::Grid:
                x += size.x + spacing.x;
                ++inRow;
                break;
        }
    }
    // Back off the trailing spacing.
    float height = 0;
    float width = 0;
    if (!cells.empty()) {
        if (axis == LayoutAxis::Vertical) height = y - spacing.y;
        else height = y + rowHeight;
        width = widest;
    } else {
        height = padding.top;
        width = padding.left;
    }
    contentSize_ = {width + padding.right, height + padding.bottom};
    if (!fitContent) return;
    if (auto* own = gameObject().GetComponent<RectTransform>()) {
        // One side is fitted. A grid keeps its width, because Columns derives the column count
        // from it.
        if (axis == LayoutAxis::Horizontal) {
            own->sizeDelta.x = contentSize_.x;
        } else {
            own->sizeDelta.y = contentSize_.y;
        }
    }
}

}  // namespace tw::ui
