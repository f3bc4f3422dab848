/*
 * Checks a link, remembers it and passes it to the opener installed for this engine. The state
 * sits in an engine slot, so each engine has its own opener and last link.
 */
#include "platform/Links.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw::Links {

namespace {
struct LinkState {
    std::string last;
    Opener opener;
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
    LinkState& state = engine.Slot<LinkState>();
    // Stored before the opener runs, so LastOpened also reports a link the opener failed on.
    state.last = std::string(url);
    // With no opener installed the link is only logged, and this counts as success.
    if (!state.opener) {
        Log::Info("open link " + std::string(url));
        return true;
    }
    if (!state.opener(url)) {
        Log::Warning("the desktop could not open " + std::string(url));
        return false;
    }
    Log::Info("opened link " + std::string(url));
    return true;
}

void SetOpener(Engine& engine, Opener opener) { engine.Slot<LinkState>().opener = std::move(opener); }

const std::string& LastOpened(Engine& engine) { return engine.Slot<LinkState>().last; }

}  // namespace tw::Links
