// The app's facts from config.json, read once per engine.
#include "platform/AppFacts.h"

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace tw {

namespace {
struct FactsSlot {
    AppFacts facts;
    bool loaded = false;
};

// A missing key and a value that is not text both give an empty string.
std::string TextOf(const Json& config, const char* key) {
    auto it = config.find(key);
    return it != config.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

AppFacts& AppFacts::Of(Engine& engine) {
    auto& slot = engine.Slot<FactsSlot>();
    if (slot.loaded) return slot.facts;
    // Set before the reading, so a failed read is not tried again; later calls get the same facts,
    // empty where nothing was read.
    slot.loaded = true;
    const Assets* assets = nullptr;
    try {
        assets = &engine.assets();
    } catch (const std::exception&) {
        return slot.facts;  // a run without shipped data (tests)
    }
    try {
        auto text = assets->ReadText("config.json");
        if (!text) return slot.facts;
        Json config = Json::parse(*text);
        slot.facts.bundleIdentifier = TextOf(config, "bundleIdentifier");
        slot.facts.contentServer = TextOf(config, "contentServer");
        slot.facts.developerPageUrl = TextOf(config, "developerPageUrl");
        // Strips every trailing slash, so spellings that differ only there end up the same.
        while (!slot.facts.contentServer.empty() && slot.facts.contentServer.back() == '/') {
            slot.facts.contentServer.pop_back();
        }
    } catch (const std::exception& e) {
        // Malformed JSON ends up here: the run goes on with the facts left empty.
        Log::Warning(std::string("config.json: ") + e.what());
    }
    return slot.facts;
}

}  // namespace tw
