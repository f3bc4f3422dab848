#pragma once
// Where the more-games strip's carousel and icon retry run: a component on
// the strip's scene root, which stays active while the strip is hidden with
// its screen (an inactive object's routines are dropped), so both cycles go
// on until the scene ends.
#include "platform/Object.h"

class MoreGamesClock final : public tw::Behaviour<MoreGamesClock> {
public:
    // The clock on `strip`'s root, added there the first time.
    static MoreGamesClock& On(tw::GameObject& strip);
};
