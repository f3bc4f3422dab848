/*
 * Polls a download once per frame, then hands its body to the caller's callback; a failed request
 * is logged and ends the routine first. One variant calls the callback on the spot. The other
 * passes a reader to the background and later runs the function it returned, the two halves
 * sharing a heap-held record that can outlive the routine.
 */
#include "game/promo/RemoteDocument.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/Background.h"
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

tw::Routine LoadRemoteDocumentOffThread(tw::Engine& engine, std::string url,
                                        std::function<std::function<void()>(const std::string&)> read) {
    auto request = tw::Http::Get(engine, url, tw::HttpBody::Document);
    while (!request->isDone) co_await tw::NextFrame();
    if (!request->ok()) {
        tw::Log::Warning("Could not download config file " + request->error);
        co_return;
    }
    // Held by shared_ptr from the routine, the worker and the completion callback, so it stays
    // valid until the last of them lets go.
    struct Reading {
        std::function<void()> apply;
        bool done = false;
        bool abandoned = false;  // the routine's owner went first
    };
    // Its destructor runs with the routine's frame, so a routine dropped while still waiting also
    // sets the flag.
    struct Abandon {
        std::shared_ptr<Reading> reading;
        ~Abandon() { reading->abandoned = true; }
    };
    auto reading = std::make_shared<Reading>();
    const Abandon guard{reading};
    // Applied as it is handed back, in the same step as the transfers it
    // starts, and only while the routine (so its owner) is still there.
    tw::Background::Run(
        engine, [reading, read = std::move(read), body = request->body] { reading->apply = read(body); },
        [reading](std::exception_ptr thrown) {
            reading->done = true;
            // Tested before the outcome, so an abandoned reading logs nothing even when it failed.
            if (reading->abandoned) return;
            try {
                // An exception from read and an empty returned function both end in the same
                // warning.
                if (thrown || !reading->apply) throw std::runtime_error("not read");
                reading->apply();
            } catch (const std::exception&) {
                tw::Log::Warning("File was not in correct format");
            }
        });
    // The worker's closure holds its own copy of the body, so the request need not live through
    // the reading.
    request.reset();
    while (!reading->done) co_await tw::NextFrame();
}

}  // namespace promo
