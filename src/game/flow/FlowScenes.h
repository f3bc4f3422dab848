#pragma once
// The scene names the flow itself moves between. The stories' own scenes
// come from the story catalogue.
namespace FlowScenes {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Training = "Training";
}  // namespace FlowScenes
