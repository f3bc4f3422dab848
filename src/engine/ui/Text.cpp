#include "platform/ui/Text.h"

#include <algorithm>

namespace tw::ui {

int Text::DrawSize(Vec2 box, const std::function<Vec2(int size)>& measure) const {
    if (!bestFit || !measure) return fontSize;
    int lo = std::min(minSize, maxSize);
    int hi = std::max(minSize, maxSize);
    auto fits = [&](int size) {
        Vec2 extent = measure(size);
        return extent.x <= box.x && extent.y <= box.y;
    };
    // Larger text is never smaller, so the fitting sizes are a prefix.
    int best = lo;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace tw::ui
