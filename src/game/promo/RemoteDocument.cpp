#include "game/promo/RemoteDocument.h"

#include <exception>

#include "platform/Http.h"
#include "platform/Log.h"

namespace promo {

tw::Routine LoadRemoteDocument(tw::Engine& engine, std::string url, std::function<void(const std::string&)> use) {
    auto request = tw::Http::Get(engine, url, tw::HttpBody::Document);
    while (!request->isDone) co_await tw::NextFrame();
    if (!request->ok()) {
        tw::Log::Warning("Could not download config file " + request->error);
        co_return;
    }
    try {
        use(request->body);
    } catch (const std::exception&) {
        tw::Log::Warning("File was not in correct format");
    }
}

}  // namespace promo
