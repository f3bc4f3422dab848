#pragma once
// The desktop's link opener for windowed runs: xdg-open started with
// posix_spawnp, the link as its one argument (no shell, so nothing in the
// link is ever interpreted). Install it with tw::Links::SetOpener.
#include <string_view>

namespace tw {

// True when xdg-open was started; it is not waited for (a reaper thread
// collects it, so no zombie is left).
bool OpenWithDesktop(std::string_view url);

}  // namespace tw
