#pragma once
// The background side of HTTP: one thread driving libcurl's multi
// interface for every transfer of an engine. The main thread queues jobs
// and collects finished ones; nothing else crosses threads.
#include <cstddef>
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

private:
    void Run();

    std::mutex mutex_;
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
