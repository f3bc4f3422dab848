#pragma once
// Key names as scripts write them: SDL's names in any case ("r", "escape",
// "f12", "space"), underscores for spaces ("left_ctrl"), and the short
// forms ctrl, alt, shift, esc, enter. And how an input reads in a prompt.
#include <optional>
#include <string>

#include "engine/backend/InputMap.h"

namespace tw::backend {

std::optional<InputCode> ParseKeyName(std::string name);

// A player's name for one input: SDL's key name ("R", "Space", "Left Ctrl"),
// "Left mouse button", or the pad's face ("A", "RT", "D-pad up").
std::string CodeLabel(const InputCode& code);

}  // namespace tw::backend
