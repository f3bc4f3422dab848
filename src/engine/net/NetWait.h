#pragma once
// For tests and tools: blocks until every transfer this engine started has
// finished in the background, so the next frame delivers them all. False
// when `timeout` passed first.
#include <chrono>

namespace tw {
class Engine;
namespace net {
bool WaitForTransfers(Engine& engine, std::chrono::milliseconds timeout);
}
}  // namespace tw
