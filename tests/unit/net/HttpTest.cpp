// HTTP against a real local server: results arrive in a later frame, the
// link rules, the body caps and the failures a server can cause.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "LocalHttpServer.h"
#include "NetSettle.h"
#include "TempFolder.h"
#include "TestEngine.h"
#include "engine/net/HttpWorker.h"

namespace tw {
namespace {

// Runs requests against a server on this machine and checks what callers see. A request moves in
// two steps: its transfer ends in the background, then the next frame copies the outcome into the
// request. Tests therefore wait for transfers first and step a frame second; reversing that order
// could leave isDone false. Fetch wraps the sequence, while tests about timing or counting spell
// it out. The tests with a second server run it on a thread of their own and count the requests
// that reach it.
struct HttpTest : ::testing::Test {
    test::TestEngine t;
    test::LocalHttpServer server;

    std::shared_ptr<const HttpRequest> Fetch(const std::string& url, HttpBody kind = HttpBody::Document) {
        auto r = Http::Get(t.engine, url, kind);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one.
        EXPECT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
        t.Frames(1);
        EXPECT_TRUE(r->isDone);
        return r;
    }
};

TEST_F(HttpTest, BodyArrivesInALaterFrameAndCountsUntilReleased) {
    server.Serve("/doc.txt", "hello", "text/plain");
    auto r = Http::Get(t.engine, server.Url("/doc.txt"), HttpBody::Document);
    EXPECT_FALSE(r->isDone);
    EXPECT_EQ(Http::Busy(t.engine), 1);
    ASSERT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
    // The transfer is over at this point, so a true value here would mean the result was filled
    // outside a frame.
    EXPECT_FALSE(r->isDone) << "only the frame's net step fills the result";
    t.Frames(1);
    ASSERT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->body, "hello");
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(Http::Busy(t.engine), 1) << "still held by its waiter";
    // The busy count follows ownership, not completion: dropping the caller's last pointer brings
    // it from 1 to 0.
    r.reset();
    EXPECT_EQ(Http::Busy(t.engine), 0);
}

TEST_F(HttpTest, SeveralTransfersAtOnce) {
    std::vector<std::shared_ptr<const HttpRequest>> rs;
    for (int i = 0; i < 9; ++i) {
        // Sizes run from 1000 to 1008, a different one per path, so results handed to the wrong
        // request would be noticed.
        server.Serve("/p" + std::to_string(i), std::string(static_cast<std::size_t>(1000 + i), 'a'));
        rs.push_back(Http::Get(t.engine, server.Url("/p" + std::to_string(i)), HttpBody::Picture));
    }
    ASSERT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
    t.Frames(1);
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(rs[static_cast<std::size_t>(i)]->ok());
        EXPECT_EQ(rs[static_cast<std::size_t>(i)]->body.size(), static_cast<std::size_t>(1000 + i));
    }
}

TEST_F(HttpTest, FailuresBecomeErrorTexts) {
    server.Status("/gone", 404);
    server.Truncated("/cut", std::string(500, 'z'));
    // One byte over the document limit must fail, while /exact-doc at the limit itself must pass.
    // The unannounced body and the announced one must end in the same error.
    server.Unannounced("/huge-doc", HttpRequest::kDocumentLimit + 1);
    server.Serve("/announced-huge", std::string(HttpRequest::kDocumentLimit + 1, 'y'));
    // 2 MiB is above the document limit of 1048576 bytes but below the picture limit of 8388608,
    // so success shows that the cap depends on the requested kind.
    server.Unannounced("/big-picture", 2u << 20);
    server.Unannounced("/huge-picture", HttpRequest::kPictureLimit + 1);
    server.Unannounced("/exact-doc", HttpRequest::kDocumentLimit);
    // Builds a chain from /r0 to /r5. Starting at /r2 takes three redirects and is accepted;
    // starting at /r1 takes four and is refused.
    for (int i = 0; i < 5; ++i) server.Redirect("/r" + std::to_string(i), "/r" + std::to_string(i + 1));
    server.Serve("/r5", "end of the chain");
    server.Redirect("/to-file", "file:///etc/passwd");

    struct Case {
        std::string path;
        HttpBody kind;
        std::string error;  // a fragment; empty: success
    };
    const Case cases[] = {
        {"/gone", HttpBody::Document, "HTTP error 404"},
        {"/cut", HttpBody::Document, "transfer closed"},
        {"/huge-doc", HttpBody::Document, "larger than 1048576 bytes"},
        {"/announced-huge", HttpBody::Document, "larger than 1048576 bytes"},
        {"/exact-doc", HttpBody::Document, ""},
        {"/big-picture", HttpBody::Picture, ""},
        {"/huge-picture", HttpBody::Picture, "larger than 8388608 bytes"},
        {"/r2", HttpBody::Document, ""},  // three redirects
        {"/r1", HttpBody::Document, "redirects"},
        {"/to-file", HttpBody::Document, "file"},
    };
    for (const auto& c : cases) {
        auto r = Fetch(server.Url(c.path), c.kind);
        if (c.error.empty()) {
            EXPECT_TRUE(r->ok()) << c.path << ": " << r->error;
        } else {
            // Only a fragment is compared, so the rest of the message may change freely.
            EXPECT_NE(r->error.find(c.error), std::string::npos) << c.path << ": " << r->error;
            // Bytes received before a failure, as with /cut or an oversized body, must not reach
            // the caller.
            EXPECT_TRUE(r->body.empty()) << c.path;
        }
    }
}

// This machine's first address that is not a loopback one, if any.
std::string OwnAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before its family is
        // read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test for 127.
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) && std::string(text).rfind("127.", 0) != 0) found = text;
    }
    // The address was copied into a string, so the list can be released before returning.
    freeifaddrs(list);
    return found;
}

// Plain http is for this machine only, redirects included: a loopback
// server sending the client to another address of ours is refused once
// the connection stands, before any request is sent.
TEST_F(HttpTest, PlainHttpRedirectAwayFromLoopbackIsRefused) {
    const std::string own = OwnAddress();
    if (own.empty()) GTEST_SKIP() << "no address besides loopback";
    httplib::Server other;
    // Atomic because the handler runs on the server's threads while the test reads the count.
    std::atomic<int> hits{0};
    other.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    // Binding comes before the thread starts, since the chosen port is needed for the links below.
    const int port = other.bind_to_any_port(own.c_str());
    ASSERT_GT(port, 0);
    std::thread th([&] { other.listen_after_bind(); });
    while (!other.is_running()) std::this_thread::yield();
    server.Redirect("/away", "http://" + own + ":" + std::to_string(port) + "/x");

    // The two requests are stopped at different stages, hence the different error texts: the
    // direct link fails the link rules at once, while the other begins with an allowed loopback
    // link and fails on its redirect.
    auto direct = Fetch("http://" + own + ":" + std::to_string(port) + "/x");
    auto redirected = Fetch(server.Url("/away"));
    other.stop();
    // Joining before the checks means the serving thread has finished when the count is read.
    th.join();
    EXPECT_NE(direct->error.find("not https"), std::string::npos) << direct->error;
    EXPECT_NE(redirected->error.find("only allowed to a loopback address"), std::string::npos) << redirected->error;
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpTest, ServerThatIsDown) {
    // The link is built while the server still runs, so it carries a port that was really in use.
    const std::string url = server.Url("/x");
    server.Stop();
    auto r = Fetch(url);
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(r->error.empty());
}

TEST(HttpLinkTest, OnlyHttpsOrPlainHttpToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
        bool plain;
    };
    const Case cases[] = {
        {"https://content.example/GamesData/x.txt", true, false},
        {"HTTPS://content.example/", true, false},
        {"http://127.0.0.1:8080/x", true, true},
        {"http://127.1.2.3/x", true, true},
        {"http://localhost/x", true, true},
        {"http://[::1]:80/x", true, true},
        {"http://content.example/x", false, false},
        {"http://127.0.0.1.evil.example/x", false, false},
        {"http://10.0.0.1/x", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://content.example/x", false, false},
        {"gopher://127.0.0.1/x", false, false},
        {"javascript:alert(1)", false, false},
        {"", false, false},
        {"not a link", false, false},
    };
    for (const auto& c : cases) {
        const auto p = net::CheckLink(c.url);
        EXPECT_EQ(p.allowed, c.allowed) << c.url;
        // This flag is set only for accepted http links; refused http links report false as well.
        EXPECT_EQ(p.plainHttp, c.plain) << c.url;
        if (!c.allowed) {
            EXPECT_FALSE(p.error.empty()) << c.url;
        }
    }
}

TEST_F(HttpTest, RefusedLinkStillCompletesInALaterFrame) {
    auto r = Http::Get(t.engine, "file:///etc/passwd", HttpBody::Document);
    // A refusal is known at once but still arrives through a frame, so callers can treat it like
    // any other result.
    EXPECT_FALSE(r->isDone);
    ASSERT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
    t.Frames(1);
    EXPECT_NE(r->error.find("not https"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
}

TEST(HttpTeardownTest, EngineEndsWithTransfersInFlight) {
    // Declared outside the inner block so that the server outlives the engine and the transfer is
    // still being served when the engine goes.
    test::LocalHttpServer server;
    // 4 MiB stays under the picture limit, so the size cap does not end the transfer early.
    server.Unannounced("/slow", 4u << 20);
    {
        test::TestEngine t;
        // Destroyed before the engine, because locals go in reverse order; the transfer may still
        // be running when its caller's pointer is dropped.
        auto r = Http::Get(t.engine, server.Url("/slow"), HttpBody::Picture);
        t.Frames(1);
    }  // the engine and its worker go; nothing is left running
    SUCCEED();
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Certificate checks are on: a server with a certificate nobody vouches for
// is refused.
TEST(HttpsTest, UntrustedCertificateIsRefused) {
    test::TempFolder dir;
    const std::string key = (dir.path() / "key.pem").string();
    const std::string cert = (dir.path() / "cert.pem").string();
    // Makes a self-signed certificate for the address used below. The -nodes option leaves the key
    // without a passphrase, so the server can load it unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    // A non-zero result covers both a missing tool and a failed run; either way the test is
    // skipped.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    std::atomic<int> hits{0};
    server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("ok", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread th([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    test::TestEngine t;
    // An https link passes the link rules whatever its host, so the refusal has to come from the
    // certificate check.
    auto r = Http::Get(t.engine, "https://127.0.0.1:" + std::to_string(port) + "/x", HttpBody::Document);
    ASSERT_TRUE(net::WaitForTransfers(t.engine, std::chrono::seconds(20)));
    t.Frames(1);
    server.stop();
    th.join();
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error.find("certificate"), std::string::npos) << r->error;
    // No request reached the handler, which shows that the connection was dropped before anything
    // was asked for.
    EXPECT_EQ(hits.load(), 0);
}

}  // namespace
}  // namespace tw
