#pragma once
// What each training step teaches, worded for the device the player is
// using and naming the controls as the input map binds them.
#include <cstddef>
#include <string>

#include "platform/Input.h"

enum class TrainingStep { Look, Aim, Fire, Scope, Reload, Switch, Grenade, Count };

inline constexpr std::size_t kTrainingStepCount = static_cast<std::size_t>(TrainingStep::Count);

std::string TrainingStepText(TrainingStep step, const tw::Input& input, tw::InputDevice device);
// The step card's button: NEXT, with the key that presses it off touch.
std::string TrainingNextLabel(tw::InputDevice device);
