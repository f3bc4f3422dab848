#pragma once
// The chance that one enemy shot hits the player: it falls with distance
// and rises while the player stays in view, as the shooter settles.
namespace tw::npc {

// Seconds of exposure after which an enemy's aim has fully settled.
inline constexpr float kSettleSeconds = 3.0f;

// `accuracy` is the tuned base accuracy (0..1); the result is in 0..0.95.
float HitChance(float accuracy, float distance, float effectiveRange, float exposedSeconds);

}  // namespace tw::npc
