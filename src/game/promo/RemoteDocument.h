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

}  // namespace promo
