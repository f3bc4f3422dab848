#pragma once
// Work that must not hold up a frame (decoding a picture, parsing a
// downloaded document), run on the engine's worker threads. `work` runs
// there and must touch nothing of the engine, its scene or its store: it
// takes what it needs by value. `done` runs afterwards on the main thread,
// in the net step of a later frame than the one that started the job,
// with what `work` threw (null when it returned). Jobs still running when
// the engine ends are dropped with their `done`. Implemented in
// engine/core/.
#include <exception>
#include <functional>

namespace tw {

class Engine;

namespace Background {
void Run(Engine& engine, std::function<void()> work, std::function<void(std::exception_ptr)> done);
// Jobs whose `done` has not run yet.
int Busy(Engine& engine);
}  // namespace Background

}  // namespace tw
