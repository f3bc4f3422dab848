/*
 * Draws a random index into the tip list, once an empty list is ruled out.
 */
#include "game/flow/TipsOnLoading.h"

std::string TipsOnLoading::GetRandomTips() const {
    if (Tips.empty()) return {};
    int i = tw::Engine::Get().random().Range(0, static_cast<int>(Tips.size()));
    return Tips.at(static_cast<std::size_t>(i));
}
