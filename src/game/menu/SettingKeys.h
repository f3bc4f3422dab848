#pragma once
// Stored settings of the game's own, beyond the keys the menu inherited.
#include <string_view>

namespace SettingKeys {

// 1: a frame-rate counter in the window's corner (int, default 0).
inline constexpr std::string_view ShowFrameRate = "TwShowFrameRate";

}  // namespace SettingKeys
