#pragma once
// Script commands over a gamepad SDL makes (VirtualGamepad), headless and
// windowed: gamepad button NAME [down|up], gamepad trigger left|right
// VALUE, gamepad stick left|right X Y; and query focus, the widget the
// gamepad's focus is on.
namespace tw {
class ScriptDriver;
}

namespace tw::backend {

class Frontend;

void AddGamepadCommands(ScriptDriver& driver, Frontend& frontend);

}  // namespace tw::backend
