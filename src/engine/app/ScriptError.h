#pragma once
// A failed script step: the driver prints "script:LINE: <message>" and
// stops with exit code 1.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws "expected X, got Y" unless the two forms are equal.
inline void ExpectScriptValue(std::string_view expected, std::string_view got) {
    if (expected != got) throw ScriptError("expected " + std::string(expected) + ", got " + std::string(got));
}

}  // namespace tw
