#pragma once
// HTTP client on libcurl. Transfers run on one worker thread (many at once); each request's callback
// runs later on the thread that calls dispatchCompleted() — the director calls it once per frame, so
// game callbacks always run on the main thread between frames.
//
// Only http and https are spoken, redirects included; TLS peers and host names are always verified;
// a reply body larger than maxBodyBytes aborts the transfer and reports a failure.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace easel {

struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::vector<std::string> headers;  // "Name: value"; a header holding CR or LF refuses the request
    std::string body;                  // sent with Post
    long connectTimeoutSeconds = 4;
    long totalTimeoutSeconds = 30;  // 0 = no limit beyond the connect time-out
    size_t maxBodyBytes = 8 * 1024 * 1024;
    long maxRedirects = 5;
    std::string tag;  // shown in log lines ("Get Response")
};

struct HttpResponse {
    bool succeeded = false;  // a complete reply with a 2xx status arrived
    long status = 0;         // the HTTP status of the last reply, 0 when none arrived
    std::string body;        // the reply body, also for non-2xx statuses
    std::string error;       // why it failed; empty on success
};

class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    static Http& instance();

    // send, dispatchCompleted and shutdown belong to one thread (the main thread); the counts may be
    // read from any thread.

    Http();
    // Stops the worker: transfers still running are abandoned and their callbacks never run.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Never blocks and never calls back at once: even a refused request (bad scheme) reports through
    // dispatchCompleted(). The callback is kept until then, so it must not capture objects that may
    // die first without a way to tell (capture a retained object or a weak handle).
    void send(HttpRequest request, Callback callback);

    // Runs the callbacks of finished transfers on the calling thread; returns how many ran. A callback
    // may send new requests; those report on a later call.
    size_t dispatchCompleted();

    // Finished transfers whose callbacks wait for dispatchCompleted().
    size_t completedCount() const;
    // Requests sent whose callbacks have not run yet (in flight or completed).
    size_t pendingCount() const;

    // Abandons every transfer and joins the worker; later sends start it again.
    void shutdown();

    // The "User-Agent" of every later request: the program's name ("easel" until it says).
    void setUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

  private:
    struct Transfer;
    struct Completed {
        Callback callback;
        HttpResponse response;
    };

    void run();
    void startWorker();
    void complete(std::unique_ptr<Transfer> transfer, HttpResponse response);

    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> queued_;
    std::deque<Completed> completed_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    void* multi_ = nullptr;            // CURLM*, kept opaque so callers need no curl headers
    std::string userAgent_ = "easel";  // main thread only: each transfer takes a copy
    std::thread worker_;
};

}  // namespace easel
