#pragma once
// For tests and tools: blocks until every job started in the background has
// finished its work, so the next frame hands them all back. False when
// `timeout` passed first.
#include <chrono>

namespace tw {
class Engine;
bool WaitForBackground(Engine& engine, std::chrono::milliseconds timeout);
}  // namespace tw
