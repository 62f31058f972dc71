/*
 * Runs real requests from WebRequestService against an HTTP server on this machine and checks the
 * result, status, body and error each one ends with. The fixture registers the routes, starts the
 * server, and offers Fetch, which starts a request and polls until it is done. Tests that need a
 * request to be in flight use /slow, whose handler is held by a Gate shared between the server's
 * thread and the test.
 */
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/services/WebRequestService.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

// A slow answer under the test's control: the handler says when the request reached it, and
// answers only once the test opens the gate (or after a generous bound, so a failed test never
// hangs the server).
class Gate {
public:
    void Enter() {
        // The wait releases the mutex while it sleeps, so WaitEntered and Open can take it
        // meanwhile. Both flags stay set once raised, so the order of calls does not matter: after
        // Open, a later Enter returns at once.
        std::unique_lock lock(_mutex);
        _entered = true;
        _changed.notify_all();
        _changed.wait_for(lock, 20s, [this] { return _open; });
    }
    bool WaitEntered() {
        std::unique_lock lock(_mutex);
        // Gives the predicate's value, so false means that no request arrived within 20 seconds.
        return _changed.wait_for(lock, 20s, [this] { return _entered; });
    }
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _entered = false;
    bool _open = false;
};

// Polls as the main thread does each frame: a request has no completion callback, by design.
void WaitDone(const IWebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    // A fatal assertion leaves just this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(request.IsDone()) << request.Url();
}

class WebRequestThreadTest : public testing::Test {
protected:
    void SetUp() override {
        // Routes are registered before Start, so no request can meet a half-filled table.
        httplib::Server& routes = _server.Routes();
        routes.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ads_priority":["admob"]})", "application/json");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            _slow.Enter();
            res.set_content("late", "text/plain");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the 64 KiB limit: 65537. The /exact route sends 65536, the largest
            // body that must still be accepted.
            res.set_content(std::string(64 * 1024 + 1, 'x'), "text/plain");
        });
        routes.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        routes.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sent without a Content-Length, so the client can notice the excess only while
            // receiving. The provider is called repeatedly with a growing offset and stops after
            // 256 chunks of 4096 bytes, 1 MiB in all.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 1024 * 1024) {
                    sink.done();
                    return true;
                }
                std::string chunk(4096, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The number is how many redirects are left: /hop/3 goes through 2 and 1 to 0, three
            // redirects, and then answers.
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            }
        });
        routes.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("User-Agent") ? "agent" : "none", "text/plain");
        });
        _server.Start();
    }
    // Before the server stops, which waits for its handlers.
    void TearDown() override { _slow.Open(); }

    std::unique_ptr<IWebRequest> Fetch(const std::string& path, WebRequestSettings settings = {}) {
        // The service is a temporary that is gone before the wait starts, so a request has to live
        // on without the service that made it.
        auto request = WebRequestService(settings).Get(_server.Url(path));
        WaitDone(*request);
        return request;
    }

    // Declared before the server and therefore destroyed after it, because the /slow handler uses
    // the gate.
    Gate _slow;
    LocalHttpServer _server;
};

TEST_F(WebRequestThreadTest, GoodAnswerGivesItsBody) {
    auto request = Fetch("/good");
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"ads_priority":["admob"]})");
    EXPECT_EQ(request->Error(), "");
}

TEST_F(WebRequestThreadTest, NonSuccessStatusIsProtocolError) {
    for (auto [path, status] : {std::pair{"/missing", 404L}, std::pair{"/broken", 500L}}) {
        auto request = Fetch(path);
        EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError) << path;
        EXPECT_EQ(request->ResponseCode(), status) << path;
        // The status becomes the error text, for example "HTTP/404".
        EXPECT_EQ(request->Error(), "HTTP/" + std::to_string(status));
    }
}

TEST_F(WebRequestThreadTest, BodyOverTheLimitIsDataProcessingErrorWithOrWithoutLength) {
    for (const char* path : {"/big", "/big-chunked"}) {
        auto request = Fetch(path);
        EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError) << path;
        // Bytes received before the limit was passed are not handed out; the text is empty, not
        // cut short.
        EXPECT_EQ(request->Text(), "") << path;
    }
    auto exact = Fetch("/exact");
    EXPECT_EQ(exact->Result(), WebRequestResult::Success);
    EXPECT_EQ(exact->Text().size(), 64u * 1024u);
}

TEST_F(WebRequestThreadTest, FollowsThreeRedirectsButNotFour) {
    auto three = Fetch("/hop/3");
    EXPECT_EQ(three->Result(), WebRequestResult::Success);
    EXPECT_EQ(three->Text(), "arrived");
    auto four = Fetch("/hop/4");
    EXPECT_EQ(four->Result(), WebRequestResult::ProtocolError);
}

TEST_F(WebRequestThreadTest, SlowAnswerIsReportedOnlyWhenItCame) {
    auto request = WebRequestService().Get(_server.Url("/slow"));
    // Once the handler has been entered, InProgress describes a request that is awaiting its
    // answer and not one that is still to be sent.
    ASSERT_TRUE(_slow.WaitEntered());
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    _slow.Open();
    WaitDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->Text(), "late");
}

TEST_F(WebRequestThreadTest, TotalTimeBoundEndsASlowAnswer) {
    WebRequestSettings settings;
    // Far below the gate's 20 seconds, and the gate stays shut until TearDown, so the time bound
    // is what ends this request.
    settings.totalTimeoutMs = 200;
    auto request = Fetch("/slow", settings);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->Error(), "");
}

TEST_F(WebRequestThreadTest, ClosedPortIsConnectionError) {
    auto request = WebRequestService().Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x");
    WaitDone(*request);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    // No HTTP answer arrived, so there is no status and the code stays 0.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestThreadTest, OtherProtocolsAreRefused) {
    // A refused protocol still gives a request object that finishes; callers see the refusal
    // through Result().
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        auto request = WebRequestService().Get(url);
        WaitDone(*request);
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << url;
        EXPECT_EQ(request->Text(), "") << url;
    }
}

TEST_F(WebRequestThreadTest, SendsNoUserAgent) { EXPECT_EQ(Fetch("/headers")->Text(), "none"); }

TEST_F(WebRequestThreadTest, DestroyingAnUnfinishedRequestAbortsAndJoins) {
    auto started = std::chrono::steady_clock::now();
    {
        auto request = WebRequestService().Get(_server.Url("/slow"));
        ASSERT_TRUE(_slow.WaitEntered());  // in flight, its answer held back
    }
    // The worker is gone by now, or a sanitizer would report it using a freed request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(WebRequestThreadTest, ManyRequestsAtOnce) {
    WebRequestService service;
    std::vector<std::unique_ptr<IWebRequest>> requests;
    // All eight are started before the first wait, with good and missing paths alternating, so an
    // answer delivered to the wrong request would show as a wrong result.
    for (int i = 0; i < 8; ++i) {
        requests.push_back(service.Get(_server.Url(i % 2 == 0 ? "/good" : "/missing")));
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Waiting in index order is enough whatever order they finish in, since a finished request
        // keeps its result.
        WaitDone(*requests[i]);
        EXPECT_EQ(requests[i]->Result(), i % 2 == 0 ? WebRequestResult::Success : WebRequestResult::ProtocolError);
    }
}

}  // namespace
