#pragma once
// Rules that keep the campaign fair, checked across content files once all
// of them are read: every enemy starts where the player's camera can show
// it, every weapon reaches the enemies it is meant for, and the shop never
// sells a downgrade. A broken rule is a ContentError like any other.
#include "game/content/Content.h"

// How far the level camera sees, by mode; the level set-up uses these.
inline constexpr float kCampaignFarClip = 100.0f;
inline constexpr float kSniperFarClip = 300.0f;

// The player's eyes above the start pose, and where a shot at an enemy
// aims above its feet.
inline constexpr float kRulesEyeHeight = 1.6f;
inline constexpr float kRulesChestHeight = 1.2f;

// Throws ContentError naming the file and field that break a rule.
void CheckCampaignRules(const Content& content);
