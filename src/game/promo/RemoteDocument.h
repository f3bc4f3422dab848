#pragma once
// A document from the maker's content server, handed to `use` once it has
// arrived. A failed download logs "Could not download config file <error>";
// a body `use` refuses (by throwing) logs "File was not in correct format".
// Run by the component that owns the routine, so `use` may touch it.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"

namespace promo {

tw::Routine LoadRemoteDocument(tw::Engine& engine, std::string url, std::function<void(const std::string&)> use);

// The same with the reading off the main thread, so a large document never
// holds up a frame: `read` runs on a worker (platform/Background.h) and
// must touch nothing of the engine; what it returns runs on the main
// thread on a later frame (while the routine's owner lives), to apply the
// result. Either refusing (by
// throwing) logs "File was not in correct format".
tw::Routine LoadRemoteDocumentOffThread(tw::Engine& engine, std::string url,
                                        std::function<std::function<void()>(const std::string&)> read);

}  // namespace promo
