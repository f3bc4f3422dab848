#pragma once
// Opening web and store links. Only https: links are ever opened, through
// the desktop's opener with the link as its one argument (no shell);
// anything else is refused with one warning line. Headless runs log the
// link instead of opening it. Implemented in engine/app/LinkOpener.cpp.
#include <string>
#include <string_view>

namespace tw {

class Engine;

namespace Links {
// True when the link was opened (or, headless, logged); false, with one
// warning line, when it was refused.
bool Open(Engine& engine, std::string_view url);
// The last link opened or logged in this engine ("" when none), for
// `expect opened` and tests.
const std::string& LastOpened(Engine& engine);
}  // namespace Links

}  // namespace tw
