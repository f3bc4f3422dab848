// The main-thread side of HTTP: requests of this engine, filled in by the
// net step of the frame from what the worker has finished.
#include "platform/Http.h"

#include <map>

#include "engine/net/HttpWorker.h"
#include "engine/net/NetWait.h"
#include "platform/Engine.h"

namespace tw::Http {


struct NetState {
    std::shared_ptr<net::HttpWorker> worker;
    int hook = -1;
    std::uint64_t nextId = 1;
    // Every request not yet done, and done ones until their holder lets go.
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> requests;

    void Deliver() {
        if (!worker) return;
        for (auto& done : worker->TakeFinished()) {
            auto it = requests.find(done.id);
            if (it == requests.end()) continue;
            HttpRequest& r = *it->second;
            r.error = std::move(done.error);
            r.status = done.status;
            r.body = std::move(done.body);
            r.isDone = true;
        }
        std::erase_if(requests, [](const auto& entry) { return entry.second->isDone && entry.second.use_count() == 1; });
    }
};

namespace {
NetState& State(Engine& engine) {
    auto& state = engine.Slot<NetState>();
    if (!state.worker) {
        state.worker = std::make_shared<net::HttpWorker>();
        state.hook = engine.AddFrameHook(FramePhase::Net, [&state] { state.Deliver(); });
    }
    return state;
}

}  // namespace

std::shared_ptr<const HttpRequest> Get(Engine& engine, std::string url, HttpBody kind) {
    auto& state = State(engine);
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    const std::uint64_t id = state.nextId++;
    state.requests.emplace(id, request);
    const std::size_t limit = kind == HttpBody::Picture ? HttpRequest::kPictureLimit : HttpRequest::kDocumentLimit;
    state.worker->Submit({id, std::move(url), limit});
    return request;
}

int Busy(Engine& engine) {
    auto& state = engine.Slot<NetState>();
    std::erase_if(state.requests, [](const auto& entry) { return entry.second->isDone && entry.second.use_count() == 1; });
    return static_cast<int>(state.requests.size());
}

}  // namespace tw::Http

namespace tw::net {
bool WaitForTransfers(Engine& engine, std::chrono::milliseconds timeout) {
    auto& state = engine.Slot<Http::NetState>();
    return !state.worker || state.worker->WaitIdle(timeout);
}
}  // namespace tw::net
