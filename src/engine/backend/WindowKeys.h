#pragma once
// Stored settings of the window and the controls, under keys of our own.
#include <string_view>

namespace tw::backend::keys {

inline constexpr std::string_view WindowWidth = "TwWindowWidth";        // int, window coordinates
inline constexpr std::string_view WindowHeight = "TwWindowHeight";      // int
inline constexpr std::string_view WindowX = "TwWindowX";                // int; absent: centred
inline constexpr std::string_view WindowY = "TwWindowY";                // int
inline constexpr std::string_view WindowFullScreen = "TwWindowFullScreen";  // int 0/1
// Frames per second at most; 0 = as the display's vsync allows.
inline constexpr std::string_view FrameRateCap = "TwFrameRateCap";
// 1: presents wait for the display's refresh (int, default 1).
inline constexpr std::string_view Vsync = "TwVsync";

}  // namespace tw::backend::keys
