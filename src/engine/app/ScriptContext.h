#pragma once
// What a script command runs with: the engine, the driver's output and
// the line it came from.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScriptPath.h"
#include "platform/Engine.h"

namespace tw {

class ScriptDriver;

struct ScriptContext {
    ScriptDriver& driver;
    Engine& engine;
    std::ostream& out;
    int line = 0;
    // Lines printed under the command's echo (listings such as a dump).
    std::vector<std::string> listing;
    // Set by a command that ends the script successfully.
    bool quit = false;

    GameObject& Object(std::string_view path) const { return ResolveScriptPath(engine, path); }
};

}  // namespace tw
