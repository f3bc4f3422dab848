#pragma once
// A list container: lays out its active children in a column, a row or a
// grid, from its top-left corner inward of the padding, with spacing
// between them. Each child keeps its own size (a copied template keeps the
// template's); only its anchor and position are set here. The container
// lays out again by itself when children are added, removed, shown or
// hidden (checked every frame), or at once through Relayout().
#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

enum class LayoutAxis { Vertical, Horizontal, Grid };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static constexpr Padding All(float p) { return {p, p, p, p}; }
};

class LayoutGroup final : public Behaviour<LayoutGroup> {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    Padding padding;
    // Between neighbours: x between columns, y between rows (a column uses
    // y only, a row x only).
    Vec2 spacing{0, 0};
    // Grid only: cells per row; 0 fits as many as the container's width holds.
    int columns = 0;
    // Grows the container along its scrolling direction (height for a
    // column or grid, width for a row) to hold every child: the content of
    // a scroll view.
    bool fitContent = true;

    void Update() override;
    void Relayout();
    // The extent the children need, padding included.
    Vec2 contentSize() const { return contentSize_; }

private:
    std::vector<std::uint64_t> Signature() const;
    int Columns(float firstWidth) const;

    std::vector<std::uint64_t> laidOut_;
    Vec2 contentSize_;
};

}  // namespace tw::ui
