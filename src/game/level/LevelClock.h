#pragma once
// The level clock's text: minutes (at least two digits) and seconds, the
// seconds rounded half to even, so 59.6 s reads 01:00 and 2.5 s 00:02.
#include <string>

namespace LevelClock {
std::string Format(float secondsLeft);
}
