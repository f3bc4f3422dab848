#pragma once
// How a control reads to a player: "Move forward", "Fire", "Full screen".
#include <string>

#include "platform/Input.h"

std::string ActionTitle(tw::InputAction action);
