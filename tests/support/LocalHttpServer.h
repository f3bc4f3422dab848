/*
 * Runs httplib's listener on its own thread while the test thread sets up replies and reads
 * counts; the two sides share routes_ and hits_, both guarded by mutex_. Each set-up call stores a
 * Route under a path, replacing what was there, and Answer picks the reply from its fields:
 * redirect first, then truncated, then chunked, else a plain body. The constructor returns once
 * the server is running, so routes can be added or changed at any time after that.
 */
#pragma once
// A real HTTP server on 127.0.0.1 with a port the system picks, serving
// fixed bodies by path and counting requests, for the network tests. Only
// programs that link cpp-httplib include this.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tw::test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        // One request per connection, so that no worker sits waiting on an idle kept-alive
        // connection while Stop joins the thread.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        // Bound before the thread starts: port_ is fixed from here on, which is why port() and
        // Url() read it without the lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stop only works on a running server.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // A test may call this early to take the server away; the destructor's second call then finds
    // nothing to join. Counts stay readable afterwards.
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Serves `body` at `path` with status 200.
    void Serve(const std::string& path, std::string body, std::string type = "application/octet-stream") {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{std::move(body), std::move(type), 200, {}, false};
    }
    void Status(const std::string& path, int status) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{"error", "text/plain", status, {}, false};
    }
    void Redirect(const std::string& path, const std::string& to) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{{}, "text/plain", 302, to, false};
    }
    // Announces `body`'s length plus more, sends `body`, then drops the
    // connection.
    void Truncated(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{std::move(body), "application/octet-stream", 200, {}, true};
    }
    // Sends `size` bytes without announcing a length (chunked).
    void Unannounced(const std::string& path, std::size_t size) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{std::string(size, 'x'), "application/octet-stream", 200, {}, false, true};
    }

    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalRequests() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_) n += count;
        return n;
    }

private:
    // Built by position in the set-up calls, so a new field belongs at the end, with a default.
    struct Route {
        std::string body;
        std::string type;
        int status = 200;
        std::string location;
        bool truncate = false;
        bool chunked = false;
    };

    void Answer(const httplib::Request& req, httplib::Response& res) {
        // A copy, taken under the lock and used after it, so a test can replace the route while
        // this reply is being made.
        Route route;
        {
            std::lock_guard lock(mutex_);
            // Counted before the look-up, so requests answered with 404 show up in the counts too.
            ++hits_[req.path];
            auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            route = it->second;
        }
        res.status = route.status;
        if (!route.location.empty()) {
            res.set_redirect(route.location, route.status);
            return;
        }
        if (route.truncate) {
            // The provider runs after Answer has returned and `route` is gone, so it shares
            // ownership of the body.
            auto body = std::make_shared<std::string>(route.body);
            // A body of 24 bytes is announced as 1024: the first call writes the 24, the next
            // comes with offset 24 and ends the reply 1000 bytes short.
            res.set_content_provider(body->size() + 1000, route.type,
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= body->size()) return false;  // drop the connection
                                         sink.write(body->data() + offset, body->size() - offset);
                                         return true;
                                     });
            return;
        }
        if (route.chunked) {
            auto body = std::make_shared<std::string>(route.body);
            res.set_chunked_content_provider(route.type, [body](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                // 150000 bytes go out as 65536, 65536 and 18928; the call at offset 150000 then
                // ends the stream.
                const std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - offset);
                sink.write(body->data() + offset, n);
                return true;
            });
            return;
        }
        res.set_content(route.body, route.type.c_str());
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace tw::test
