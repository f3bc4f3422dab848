#pragma once
// The player kit as the game sees it: the character "Player" (PlayerControls) with its
// children "FPS Weapons" (WeaponManager), "FPS Camera" (Camera, PlayerLook)
// and "FPS Player" (FpsPlayer, Rigidbody, BoxCollider on the Player layer,
// overlays "PainFlash", "Crosshair", "HitMarker").
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/ObjectNames.h"
#include "platform/player/FpsPlayer.h"
#include "platform/player/Grenade.h"
#include "platform/player/LevelEvents.h"
#include "platform/player/PlayerControls.h"
#include "platform/player/PlayerLook.h"
#include "platform/player/WeaponManager.h"
#include "platform/player/WeaponSlot.h"

namespace tw {

inline constexpr const char* kPlayerObject = names::kPlayer;
inline constexpr const char* kFpsWeapons = "FPS Weapons";
inline constexpr const char* kFpsCamera = "FPS Camera";
inline constexpr const char* kFpsPlayer = "FPS Player";

// Builds "Player" and its children under `parent` (nullptr: a scene root)
// with the given weapon list in kit order.
GameObject& BuildPlayer(Engine& engine, const std::vector<WeaponStats>& weapons, GameObject* parent = nullptr);

// The latest shot the player fired this engine, so enemies can hear it.
struct ShotNoise {
    std::int64_t frame = -1;  // frame of the last shot; -1 before any
    std::uint64_t count = 0;  // shots so far
    Vec3 origin;
    Vec3 impact;              // where it landed (end of range on a miss)
};
inline ShotNoise& LastShotNoise() { return Engine::Get().Slot<ShotNoise>(); }

}  // namespace tw
