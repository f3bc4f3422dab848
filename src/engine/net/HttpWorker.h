#pragma once
// The background side of HTTP: one thread driving libcurl's multi
// interface for every transfer of an engine. The main thread queues jobs
// and collects finished ones; nothing else crosses threads.
#include <cstddef>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::net {

struct HttpJob {
    std::uint64_t id = 0;
    std::string url;
    std::size_t limit = 0;
};

struct HttpDone {
    std::uint64_t id = 0;
    std::string error;  // empty on success
    long status = 0;
    std::string body;
};

class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();  // abandons transfers in flight and joins the thread
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(HttpJob job);
    // The transfers finished since the last call.
    std::vector<HttpDone> TakeFinished();
    // Blocks until every submitted transfer has finished (not necessarily
    // been taken); false when `timeout` passed first.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    void Run();

    void Report(HttpDone done);

    std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t outstanding_ = 0;  // submitted and not yet finished
    std::vector<HttpJob> queued_;
    std::vector<HttpDone> finished_;
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*, touched by the worker except for wakeups
    std::thread thread_;
};

// The checks made before a transfer starts, shared with the tests: the
// options a link gets, or an error for a link that is never fetched.
struct LinkPolicy {
    bool allowed = false;
    bool plainHttp = false;  // http: to a loopback address
    std::string error;
};
LinkPolicy CheckLink(const std::string& url);
bool IsLoopbackAddress(std::string_view host);

}  // namespace tw::net
