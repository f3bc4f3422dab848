#pragma once
// The labels of the on-screen weapon buttons, the same in every scene with a
// HUD; prompts that tell a touch player what to tap use them too.
namespace HudButtonLabels {

inline constexpr const char* kFire = "FIRE";
inline constexpr const char* kScope = "SCOPE";
inline constexpr const char* kReload = "R";
inline constexpr const char* kSwitch = "SWITCH";
inline constexpr const char* kGrenade = "G";

}  // namespace HudButtonLabels
