#pragma once
// Opening web and store links. Only https: links are ever opened, through
// the desktop's opener with the link as its one argument (no shell);
// anything else is refused with one warning line. Headless runs log the
// link instead of opening it. Implemented in engine/app/LinkOpener.cpp.
#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Engine;

namespace Links {
// True when the link was opened (or, headless, logged); false, with one
// warning line, when it was refused.
bool Open(Engine& engine, std::string_view url);
// Hands a checked link to the desktop; false when it could not be started.
using Opener = std::function<bool(std::string_view url)>;
// The windowed run installs the desktop's opener here; without one (headless,
// tests) links are only logged.
void SetOpener(Engine& engine, Opener opener);
// The last link opened or logged in this engine ("" when none), for
// `expect opened` and tests.
const std::string& LastOpened(Engine& engine);
}  // namespace Links

}  // namespace tw
