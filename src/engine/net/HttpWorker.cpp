/*
 * Runs an engine's HTTP transfers on one background thread around a libcurl multi handle. Submit
 * queues a job and wakes the thread; Run checks its link, starts it, and passes the outcome
 * through Report to the finished list, which TakeFinished empties. The queues, the stop flag and
 * the outstanding count are shared under mutex_, while the easy handles and Transfer objects stay
 * with the worker thread. Links are judged twice: by CheckLink from their text and by OnConnected
 * from the address really reached.
 */
#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <utility>

namespace tw::net {

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 60;
// Slower than this for the whole window counts as stalled.
constexpr long kLowSpeedBytesPerSecond = 256;
constexpr long kLowSpeedWindowSeconds = 20;
constexpr long kMaxRedirects = 3;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One transfer as the worker holds it.
struct Transfer {
    std::uint64_t id = 0;
    std::size_t limit = 0;
    bool plainHttp = false;
    std::string body;
    std::string refusal;  // why a callback stopped the transfer
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
};

std::string LimitText(std::size_t limit) { return "response body larger than " + std::to_string(limit) + " bytes"; }

extern "C" size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Counted here: a server need not announce a length, or may lie about it.
    if (n > t->limit - std::min(t->limit, t->body.size())) {
        // With a limit of 1000 and 900 bytes held, 100 remain, so a chunk of 150 ends here;
        // returning a count other than n makes libcurl stop the transfer. The min above keeps the
        // unsigned subtraction from wrapping.
        t->refusal = LimitText(t->limit);
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Runs once a connection is up, for the first request and every redirect:
// plain http is only ever spoken to this machine.
extern "C" int OnConnected(void* user, char* primaryIp, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    char* scheme = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_SCHEME, &scheme);
    const bool https = scheme && Lower(scheme) == "https";
    if (!https && !(primaryIp && IsLoopbackAddress(primaryIp))) {
        t->refusal = "plain http is only allowed to a loopback address";
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

// Builds the handle for one job, or returns null if none could be made. libcurl keeps pointers to
// t and its errorBuffer, so the Transfer must stay at the same address until the handle is cleaned
// up; the URL is copied, so job may go sooner.
CURL* MakeEasy(Transfer& t, const HttpJob& job) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    t.easy = e;
    const char* protocols = t.plainHttp ? "http,https" : "https";
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    // An https job may not be redirected to http; an http one may go to either, with OnConnected
    // still checking the address.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kLowSpeedWindowSeconds);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tarnwick");
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return e;
}

// Must run before the easy handle is cleaned up, as it reads the status from it. The order of the
// tests matters: a refusal from a callback arrives as a plain libcurl error, so its own text is
// taken before the general one. The body is handed over only on success.
HttpDone Finish(Transfer& t, CURLcode code) {
    HttpDone done;
    done.id = t.id;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &done.status);
    if (code == CURLE_FILESIZE_EXCEEDED) {
        done.error = LimitText(t.limit);
    } else if (!t.refusal.empty()) {
        done.error = t.refusal;
    } else if (code != CURLE_OK) {
        done.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (done.status >= 400) {
        done.error = "HTTP error " + std::to_string(done.status);
    } else {
        done.body = std::move(t.body);
    }
    return done;
}

}  // namespace

bool IsLoopbackAddress(std::string_view host) {
    std::string h = Lower(host);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (h == "localhost" || h == "::1") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (h.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t i = 0;
    while (i <= h.size()) {
        std::size_t j = h.find('.', i);
        if (j == std::string::npos) j = h.size();
        const std::string part = h.substr(i, j - i);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255) {
            return false;
        }
        ++parts;
        i = j + 1;
    }
    return parts == 4;
}

LinkPolicy CheckLink(const std::string& url) {
    GlobalInit();
    LinkPolicy policy;
    CURLU* u = curl_url();
    if (!u) {
        policy.error = "out of memory";
        return policy;
    }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> guard(u, curl_url_cleanup);
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        policy.error = "not a valid link: " + url;
        return policy;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    const std::string s = scheme ? Lower(scheme) : "";
    const std::string h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (s == "https") {
        policy.allowed = true;
    } else if (s == "http" && IsLoopbackAddress(h)) {
        policy.allowed = true;
        policy.plainHttp = true;
    } else {
        policy.error = "refused a link that is not https: " + url;
    }
    return policy;
}

HttpWorker::HttpWorker() {
    GlobalInit();
    multi_ = curl_multi_init();
    // The thread starts last, once multi_ is set; without a multi handle there is no thread and
    // Submit answers instead.
    if (multi_) thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Cuts short a poll that could otherwise last a second. The join must come before the cleanup,
    // since Run uses the handle to its end.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Submit(HttpJob job) {
    {
        std::lock_guard lock(mutex_);
        if (!multi_) {
            // Not counted in outstanding_, so WaitIdle does not wait for a job that no thread will
            // take.
            finished_.push_back({job.id, "no HTTP client", 0, {}});
            return;
        }
        ++outstanding_;
        queued_.push_back(std::move(job));
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::Report(HttpDone done) {
    {
        std::lock_guard lock(mutex_);
        // Both changes happen under one lock, so when WaitIdle sees zero the results are already
        // there to take.
        finished_.push_back(std::move(done));
        --outstanding_;
    }
    idle_.notify_all();
}

bool HttpWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return outstanding_ == 0; });
}

std::vector<HttpDone> HttpWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    auto report = [this](HttpDone done) { Report(std::move(done)); };
    for (;;) {
        std::vector<HttpJob> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // Taken in one swap so link checks and libcurl calls run without the lock and Submit
            // is not held up.
            jobs.swap(queued_);
        }
        for (auto& job : jobs) {
            const LinkPolicy policy = CheckLink(job.url);
            if (!policy.allowed) {
                report({job.id, policy.error, 0, {}});
                continue;
            }
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->limit = job.limit;
            t->plainHttp = policy.plainHttp;
            CURL* easy = MakeEasy(*t, job);
            if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                if (easy) curl_easy_cleanup(easy);
                report({job.id, "could not start the transfer", 0, {}});
                continue;
            }
            active.push_back(std::move(t));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The result and handle are copied out because msg is no longer valid once the handle
            // is removed. The Transfer goes last, as the handle still points into it.
            const CURLcode code = msg->data.result;
            CURL* easy = msg->easy_handle;
            report(Finish(*t, code));
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            std::erase_if(active, [t](const auto& a) { return a.get() == t; });
        }
        // Sleeps until a socket is ready, a wakeup arrives or a second passes. A wakeup sent while
        // the loop was busy is kept and ends the next poll at once, so a job queued meanwhile is
        // not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
}

}  // namespace tw::net
