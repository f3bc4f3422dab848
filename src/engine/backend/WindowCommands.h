#pragma once
// Script commands over the window and input, so play can be driven and
// looked at end to end: screenshot, window size, window focus, mouse move,
// mouse click, key.
namespace tw {
class ScriptDriver;
}

namespace tw::backend {

class Frontend;

void AddWindowCommands(ScriptDriver& driver, Frontend& frontend);

}  // namespace tw::backend
