#pragma once
// The script driver's fingers: `touch down|move|up ID X Y`.
namespace tw {
class ScriptDriver;
}

namespace tw::backend {

class Frontend;

void AddTouchCommands(ScriptDriver& driver, Frontend& frontend);

}  // namespace tw::backend
