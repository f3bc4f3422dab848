#pragma once
// The game's sound effects, synthesised by the sound package like its
// music: gunshots per weapon kind, reload, hits, impacts, the explosion and
// footsteps. Kits play them as game sounds (AudioKind::Sound), so the
// sound setting silences every one of them; a position makes them fall off
// with distance and sit left or right of the listener.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Sound.h"

namespace tw::SoundEffects {

inline constexpr std::string_view ShotRifle = "ShotRifle";
inline constexpr std::string_view ShotPistol = "ShotPistol";
inline constexpr std::string_view ShotSniper = "ShotSniper";
inline constexpr std::string_view ShotShotgun = "ShotShotgun";
inline constexpr std::string_view ShotSmg = "ShotSmg";
inline constexpr std::string_view DryFire = "DryFire";
inline constexpr std::string_view Reload = "Reload";
inline constexpr std::string_view WeaponSwitch = "WeaponSwitch";
inline constexpr std::string_view HitFlesh = "HitFlesh";
inline constexpr std::string_view Impact = "Impact";
inline constexpr std::string_view GrenadeThrow = "GrenadeThrow";
inline constexpr std::string_view Explosion = "Explosion";
inline constexpr int kFootsteps = 4;
// "Footstep0" .. "Footstep3", played in turn.
inline std::string FootstepClipName(int n) { return "Footstep" + std::to_string(((n % kFootsteps) + kFootsteps) % kFootsteps); }

// Plays a clip of the library as a game sound; 0 when the clip is unknown.
inline int Play(std::string_view clip, float volume = 1.0f, std::optional<Vec3> at = std::nullopt) {
    AudioClipRef c = Sound::GetClip(clip);
    return c ? Sound::PlaySound(std::move(c), volume, false, at) : 0;
}

}  // namespace tw::SoundEffects
