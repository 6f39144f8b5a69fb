/*
 * Runs the HTTP client against a small server on the loopback address, so no outside network is
 * needed. A test gives the server a handler that makes the raw reply, sends a request and then
 * calls dispatchCompleted until the callback has run on the test's own thread. The server works on
 * a thread of its own and records each request before it answers, so tests can check what was
 * really sent. Most tests go through the fixture's fetch; those about callback timing, parallel
 * requests and shutdown drive the client directly.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackServer.h"

namespace easel {
namespace {

using test::LoopbackServer;
using test::reply;

// A proxy from the environment would take loopback requests elsewhere.
const bool proxiesCleared = [] {
    // Initialising the constant is what makes this run, before main starts the tests. Both
    // spellings are cleared, since environment names are case-sensitive; clearing one that is not
    // set does no harm.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);
    return true;
}();

// gtest builds a new fixture for each test, so the client's settings and its pending and completed
// counts do not carry over from one test to the next.
class HttpTest : public ::testing::Test {
  protected:
    // Pumps dispatchCompleted like the director's frames do until the callback has run. The bound
    // only keeps a broken build from hanging; it is not what the tests check.
    std::optional<HttpResponse> fetch(HttpRequest request) {
        // Stays empty if the wait runs out, which is why callers assert has_value() before they
        // look inside. The callback writes to this local by reference, so the wait has to come
        // before the return.
        std::optional<HttpResponse> result;
        http_.send(std::move(request), [&result](const HttpResponse& response) { result = response; });
        pumpUntil([&] { return result.has_value(); });
        return result;
    }

    void pumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Callbacks run inside dispatchCompleted on this thread, so the variables they share with
        // done need no lock. The condition is tested first, so a wait that is already satisfied
        // returns at once.
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            http_.dispatchCompleted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static HttpRequest get(const std::string& url) {
        // The method is left at its default, which GetReturnsStatusAndBody sees on the wire as
        // GET.
        HttpRequest request;
        request.url = url;
        return request;
    }

    // Destroyed after the test body's locals, so a server made in a test is gone before the client
    // is.
    Http http_;
};

TEST_F(HttpTest, GetReturnsStatusAndBody) {
    LoopbackServer server([](const std::string&) { return reply(200, "classroom"); });
    HttpRequest request = get(server.url("/meta?id=7"));
    request.headers = {"X-Tag: Get Response"};
    const auto response = fetch(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "classroom");
    EXPECT_TRUE(response->error.empty());

    // The server stores a request before it sends the reply, so once the response is here the list
    // is complete. requests() returns a copy taken under the server's lock.
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string seen = server.requests()[0];
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(seen.rfind("GET /meta?id=7 HTTP/1.1\r\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("X-Tag: Get Response\r\n"), std::string::npos) << seen;
}

// The program names itself; until then the engine's name is sent.
TEST_F(HttpTest, SendsTheUserAgentTheProgramGave) {
    LoopbackServer server([](const std::string&) { return reply(200, ""); });
    ASSERT_TRUE(fetch(get(server.url("/"))).has_value());
    http_.setUserAgent("classroom-game");
    ASSERT_TRUE(fetch(get(server.url("/"))).has_value());
    // The server closes each connection after its reply and the second fetch starts after the
    // first has ended, so the order in the list is the order of sending.
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_NE(server.requests()[0].find("User-Agent: easel\r\n"), std::string::npos) << server.requests()[0];
    EXPECT_NE(server.requests()[1].find("User-Agent: classroom-game\r\n"), std::string::npos)
        << server.requests()[1];
}

TEST_F(HttpTest, PostSendsItsBody) {
    // Echoes the body: the blank line that ends the head is four bytes long, so the body starts
    // four past where it is found.
    LoopbackServer server(
        [](const std::string& request) { return reply(201, request.substr(request.find("\r\n\r\n") + 4)); });
    HttpRequest request = get(server.url("/save"));
    request.method = HttpRequest::Method::Post;
    request.headers = {"Content-Type: application/json"};
    // A raw string, so the backslash before the inner quote is really in the body. The echo must
    // bring it back unchanged.
    request.body = R"({"calling_method_name":"savePhoto","quote":"\""})";
    const auto response = fetch(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded) << response->error;
    EXPECT_EQ(response->status, 201);
    EXPECT_EQ(response->body, request.body);
    EXPECT_EQ(server.requests().at(0).rfind("POST /save HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HttpTest, ErrorStatusIsAFailureThatKeepsStatusAndBody) {
    LoopbackServer server([](const std::string&) { return reply(404, "no such page"); });
    const auto response = fetch(get(server.url("/missing")));
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    // A 404 is a complete exchange, so status and body survive even though succeeded is false.
    // Where no reply came at all, as in the next two tests, the status is 0.
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->body, "no such page");
    EXPECT_FALSE(response->error.empty());
}

TEST_F(HttpTest, ClosedPortFails) {
    // The port was bound once to get a free number and then closed without listening, so a
    // connection to it is turned down.
    HttpRequest request = get("http://127.0.0.1:" + std::to_string(test::closedPort()) + "/");
    request.connectTimeoutSeconds = 2;
    const auto response = fetch(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
}

TEST_F(HttpTest, ServerThatNeverAnswersFailsAtTheTotalTimeOut) {
    // An empty string tells the server to hold the connection and send nothing. Connecting works,
    // so it is the total limit of one second that has to end the request, well before the 20
    // seconds fetch is ready to wait.
    LoopbackServer server([](const std::string&) { return std::string(); });
    HttpRequest request = get(server.url("/slow"));
    request.totalTimeoutSeconds = 1;
    const auto response = fetch(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->status, 0);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreSpoken) {
    LoopbackServer server([](const std::string&) { return reply(200, "should not be reached"); });
    const std::string port = std::to_string(server.port());
    const char* refused[] = {
        "file:///etc/passwd",      "FILE:///etc/hosts",   "ftp://127.0.0.1:21/x", "gopher://127.0.0.1/",
        "market://details?id=a.b", "javascript:alert(1)", "127.0.0.1/no-scheme",  "",
        "dict://127.0.0.1/",
    };
    for (const char* url : refused) {
        // A refused address is reported through the callback like any other result, even when it
        // is empty, so fetch works here unchanged.
        const auto response = fetch(get(url));
        ASSERT_TRUE(response.has_value()) << url;
        EXPECT_FALSE(response->succeeded) << url;
        EXPECT_NE(response->error.find("refused"), std::string::npos) << url << ": " << response->error;
    }
    // Line breaks inside one header string would put a second header on the wire, so the whole
    // request has to fail.
    HttpRequest injected = get(server.url("/"));
    injected.headers = {"X-A: 1\r\nX-Injected: 2"};
    const auto response = fetch(injected);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    // Covers the refused addresses and the header case together. It must stay ahead of the next
    // fetch, which does reach the server.
    EXPECT_TRUE(server.requests().empty());

    // Schemes ignore case. server.url() writes the scheme in lower case, so this address is put
    // together by hand.
    const auto upper = fetch(get("HTTP://127.0.0.1:" + port + "/"));
    ASSERT_TRUE(upper.has_value());
    EXPECT_TRUE(upper->succeeded) << upper->error;
}

TEST_F(HttpTest, RedirectsStayOnHttpAndAreBounded) {
    // The handler is made before the server has a port, so it reads the number through this
    // variable, filled in below. It is atomic because the handler runs on the server's thread.
    std::atomic<int> port{0};
    LoopbackServer server([&port](const std::string& request) {
        auto redirect = [](const std::string& to) { return reply(302, "", "Location: " + to + "\r\n"); };
        // The space after the path makes the match exact, as a request line has a space before the
        // HTTP version.
        if (request.rfind("GET /to-file ", 0) == 0) return redirect("file:///etc/passwd");
        // Pointed back at this server: a followed redirect would show up as another connection.
        if (request.rfind("GET /to-ftp ", 0) == 0)
            return redirect("ftp://127.0.0.1:" + std::to_string(port) + "/x");
        if (request.rfind("GET /loop ", 0) == 0) return redirect("/loop");
        if (request.rfind("GET /hop ", 0) == 0) return redirect("/final");
        return reply(200, "final page");
    });
    port = server.port();
    struct Case {
        const char* path;
        bool succeeds;
        size_t requests;  // connections the server saw
    };
    // With at most 3 redirects, /loop is asked for once and then followed three times, giving 4
    // connections. /hop takes 2, itself and /final. The redirects to other schemes stop after the
    // first.
    const Case cases[] = {
        {"/hop", true, 2}, {"/to-file", false, 1}, {"/to-ftp", false, 1}, {"/loop", false, 4}};
    for (const Case& c : cases) {
        HttpRequest request = get(server.url(c.path));
        request.maxRedirects = 3;
        // Bounds a followed ftp redirect: an FTP client waits for a greeting while this server
        // waits for a request, so neither side would speak.
        request.totalTimeoutSeconds = 2;
        // One server handles all the cases, so only the growth of its list belongs to this one.
        const size_t before = server.requests().size();
        const auto response = fetch(request);
        ASSERT_TRUE(response.has_value()) << c.path;
        EXPECT_EQ(response->succeeded, c.succeeds) << c.path << ": " << response->error;
        if (c.succeeds) {
            EXPECT_EQ(response->body, "final page");
        }
        EXPECT_EQ(server.requests().size() - before, c.requests) << c.path;
    }
}

TEST_F(HttpTest, BodyOverTheCapFails) {
    const std::string big(5000, 'b');
    LoopbackServer server([&big](const std::string& request) {
        // The reply announces a Content-Length of 5000, so the size is known from the head alone.
        if (request.rfind("GET /declared ", 0) == 0) return reply(200, big);
        // Exactly 1024 bytes, the same as the cap below: the limit itself is still allowed.
        if (request.rfind("GET /exact ", 0) == 0) return reply(200, big.substr(0, 1024));
        // No length given: only counting the bytes as they arrive can stop it.
        std::string chunked = "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // Chunk sizes are written in hexadecimal, and 3e8 is 1000. The first chunk fits under the
        // cap of 1024 and the second takes the total to 2000, past it.
        for (int i = 0; i < 5; ++i) chunked += "3e8\r\n" + std::string(1000, 'c') + "\r\n";
        return chunked + "0\r\n\r\n";
    });
    struct Case {
        const char* path;
        bool succeeds;
    };
    const Case cases[] = {{"/declared", false}, {"/chunked", false}, {"/exact", true}};
    for (const Case& c : cases) {
        HttpRequest request = get(server.url(c.path));
        request.maxBodyBytes = 1024;
        const auto response = fetch(request);
        ASSERT_TRUE(response.has_value()) << c.path;
        EXPECT_EQ(response->succeeded, c.succeeds) << c.path << ": " << response->error;
        // A failed response may hold part of the body, but not more than the cap.
        EXPECT_LE(response->body.size(), 1024u) << c.path;
        if (!c.succeeds) {
            EXPECT_NE(response->error.find("exceeds"), std::string::npos) << response->error;
        }
    }
}

TEST_F(HttpTest, CallbackRunsOnlyInsideDispatchOnTheCallingThread) {
    LoopbackServer server([](const std::string&) { return reply(200, "ok"); });
    // Plain variables are enough because the callback is expected on this thread, which the test
    // goes on to prove.
    int calls = 0;
    bool inside = false;
    bool wasInside = false;
    std::thread::id ranOn;
    http_.send(get(server.url("/")), [&](const HttpResponse&) {
        ++calls;
        wasInside = inside;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(http_.pendingCount(), 1u);

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits without dispatching, so the transfer finishes while its callback is still held back.
    while (http_.completedCount() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(http_.completedCount(), 1u);
    EXPECT_EQ(calls, 0) << "a finished transfer waits for dispatchCompleted";

    // The flag is true only around the dispatch call, so a callback that ran at any other moment
    // would leave wasInside false.
    inside = true;
    EXPECT_EQ(http_.dispatchCompleted(), 1u);
    inside = false;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wasInside);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second dispatch finds nothing, since a response is handed over once.
    EXPECT_EQ(http_.dispatchCompleted(), 0u);
    EXPECT_EQ(http_.pendingCount(), 0u);
}

TEST_F(HttpTest, ManyRequestsEachGetTheirOwnReply) {
    LoopbackServer server([](const std::string& request) {
        // Cuts the path out of the request line: from "GET /item3 HTTP/1.1" it takes "/item3", so
        // each reply names the request it belongs to.
        const size_t start = request.find('/');
        return reply(200, request.substr(start, request.find(' ', start) - start));
    });
    // Stays below the 16 connections the server's listen queue is asked to hold; the server
    // answers them one at a time.
    constexpr int kCount = 12;
    std::vector<std::string> bodies(kCount);
    int done = 0;
    for (int i = 0; i < kCount; ++i) {
        // i is captured by value because the callbacks run after the loop has moved on; by
        // reference they would not keep their own slot.
        http_.send(get(server.url("/item" + std::to_string(i))), [&, i](const HttpResponse& response) {
            bodies[i] = response.body;
            ++done;
        });
    }
    pumpUntil([&] { return done == kCount; });
    // The loop above also ends when time runs out, so the count is checked before the bodies are
    // compared.
    ASSERT_EQ(done, kCount);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(bodies[i], "/item" + std::to_string(i));
}

TEST_F(HttpTest, CallbackMaySendTheNextRequest) {
    LoopbackServer server([](const std::string&) { return reply(200, "again"); });
    std::vector<std::string> bodies;
    http_.send(get(server.url("/first")), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        // This send happens inside dispatchCompleted, so the client has to accept new work while
        // it is handing out results. The inner callback refers to bodies in the test, which
        // outlives the outer callback.
        http_.send(get(server.url("/second")),
                   [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    pumpUntil([&] { return bodies.size() == 2; });
    EXPECT_EQ(bodies, (std::vector<std::string>{"again", "again"}));
}

TEST_F(HttpTest, ShutdownAbandonsTransfersInFlightAndTheClientStartsAgain) {
    LoopbackServer silent([](const std::string&) { return std::string(); });
    bool called = false;
    http_.send(get(silent.url("/never")), [&](const HttpResponse&) { called = true; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Once the server has recorded the request, the transfer is known to be in flight; shutting
    // down earlier could catch it before it had connected.
    while (silent.requests().empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    http_.shutdown();
    // The abandoned request gives no failure response either: its callback is dropped without
    // being called.
    EXPECT_EQ(http_.dispatchCompleted(), 0u);
    EXPECT_FALSE(called);
    EXPECT_EQ(http_.pendingCount(), 0u);

    // The first server never answers, so a second one is needed to show that a send after shutdown
    // works with no extra call.
    LoopbackServer server([](const std::string&) { return reply(200, "back"); });
    const auto response = fetch(get(server.url("/")));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->body, "back");
}

TEST(HttpInstance, TheSharedClientWorks) {
    LoopbackServer server([](const std::string&) { return reply(200, "shared"); });
    std::optional<HttpResponse> result;
    HttpRequest request;
    request.url = server.url("/");
    // Uses the process-wide client instead of a fixture's, hence the separate wait loop. That
    // client outlives the test while the callback refers to a local here, so the test must not
    // return before the callback has run.
    Http::instance().send(request, [&](const HttpResponse& response) { result = response; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < giveUp) {
        Http::instance().dispatchCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->body, "shared");
}

}  // namespace
}  // namespace easel
