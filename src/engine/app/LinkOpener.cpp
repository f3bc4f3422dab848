#include "platform/Links.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw::Links {

namespace {
struct LinkState {
    std::string last;
};

bool SafeHttps(std::string_view url) {
    if (url.substr(0, 8) != "https://" || url.size() <= 8) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}
}  // namespace

bool Open(Engine& engine, std::string_view url) {
    if (!SafeHttps(url)) {
        Log::Warning("refused to open a link that is not a plain https: link");
        return false;
    }
    // The windowed backend replaces this with the desktop's opener; until
    // then every run logs the link.
    engine.Slot<LinkState>().last = std::string(url);
    Log::Info("open link " + std::string(url));
    return true;
}

const std::string& LastOpened(Engine& engine) { return engine.Slot<LinkState>().last; }

}  // namespace tw::Links
