#pragma once
// Key names as scripts write them: SDL's names in any case ("r", "escape",
// "f12", "space"), underscores for spaces ("left_ctrl"), and the short
// forms ctrl, alt, shift, esc, enter.
#include <optional>
#include <string>

#include "engine/backend/InputMap.h"

namespace tw::backend {

std::optional<InputCode> ParseKeyName(std::string name);

}  // namespace tw::backend
