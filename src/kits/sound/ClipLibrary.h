#pragma once
// Clips by name: the built-in ones (made on first request) and any the
// game or a test registers.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace tw::sound {

class ClipLibrary {
public:
    AudioClipRef Get(std::string_view name);
    void Register(AudioClipRef clip);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, AudioClipRef, std::less<>> clips_;
};

}  // namespace tw::sound
