#pragma once
// HTTP GET for downloaded content. Transfers run in the background; a
// request's result is filled in on the main thread by the engine's net
// step, so a routine waits with `while (!request->isDone) co_await
// NextFrame();`. Only https: is fetched (plain http only to a loopback
// address), with verification on, few redirects, timeouts and a cap on
// the body. Implemented in engine/net/.
#include <cstddef>
#include <memory>
#include <string>

namespace tw {

class Engine;

// What the body may be, which sets how much of it is accepted.
enum class HttpBody { Document, Picture };

struct HttpRequest {
    static constexpr std::size_t kDocumentLimit = 1u << 20;  // 1 MiB
    static constexpr std::size_t kPictureLimit = 8u << 20;   // 8 MiB

    std::string url;
    bool isDone = false;
    // Empty on success; otherwise one line saying what went wrong (no
    // connection, a refused link, an HTTP error status, a body too large).
    std::string error;
    long status = 0;   // the HTTP status, 0 when no answer came
    std::string body;  // the bytes as received (text or picture)

    bool ok() const { return isDone && error.empty(); }
};

namespace Http {
// Starts a GET now; the result arrives in a later frame.
std::shared_ptr<const HttpRequest> Get(Engine& engine, std::string url, HttpBody kind);
// Transfers in flight plus finished requests still held by a waiter that
// has not let go of them: zero once every completion has been handled.
int Busy(Engine& engine);
}  // namespace Http

}  // namespace tw
