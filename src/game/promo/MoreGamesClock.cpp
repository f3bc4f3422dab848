/*
 * Climbs from the strip to its topmost ancestor and reuses or adds the clock there.
 */
#include "game/promo/MoreGamesClock.h"

MoreGamesClock& MoreGamesClock::On(tw::GameObject& strip) {
    tw::GameObject* root = &strip;
    while (root->parent()) root = root->parent();
    if (auto* clock = root->GetComponent<MoreGamesClock>()) return *clock;
    return root->AddComponent<MoreGamesClock>();
}
