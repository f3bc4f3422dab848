#pragma once
// The graphics-quality setting the renderer reads every frame: 1 (high, the
// default) = sun shadows, anti-aliasing, full resolution; 0 (low) = none of
// those and a 0.75 render scale; the fog is the same on both.
#include <string_view>

namespace tw {

inline constexpr std::string_view kGraphicHighLowKey = "GraphicHighLow";
inline constexpr int kGraphicHighDefault = 1;

}  // namespace tw
