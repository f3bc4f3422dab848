#pragma once
// Stored settings of the game's own, beyond the keys the menu inherited.
#include <string_view>

namespace SettingKeys {

// 1: a frame-rate counter in the window's corner (int, default 0).
inline constexpr std::string_view ShowFrameRate = "TwShowFrameRate";
// The on-screen touch controls: 0 follow the device in use, 1 always,
// 2 never (int, default 0).
inline constexpr std::string_view OnScreenControls = "TwOnScreenControls";

}  // namespace SettingKeys
