/*
 * Performs HTTP requests on one background thread through libcurl's multi interface and keeps the
 * results until someone collects them. send queues a Transfer and wakes the worker; run takes it
 * into a map of its own, drives it and passes the outcome to complete; dispatchCompleted then
 * invokes the callbacks on its caller's thread. The queue, the in-flight count and the finished
 * results are shared under mutex_, while active transfers belong to the worker alone. Callbacks
 * therefore depend on dispatchCompleted being called regularly, and requests unfinished at
 * shutdown never get theirs.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/base/Log.h"

namespace easel {
namespace {

// The longest the worker sleeps between rounds; socket activity or curl_multi_wakeup ends the wait
// sooner.
constexpr int kPollMilliseconds = 1000;

// The static local makes the global initialisation happen once, even if several threads arrive
// together.
void initialiseCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::error("http: libcurl failed to initialise");
}

std::string lowerScheme(const std::string& url) {
    const size_t end = url.find("://");
    if (end == std::string::npos) return {};
    std::string scheme = url.substr(0, end);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Query strings and fragments may carry tokens, so log lines show only what precedes them.
std::string loggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Empty when the request may go out. A line break inside a header would end it early and turn the
// remainder into further lines of the request.
std::string refusal(const HttpRequest& request) {
    const std::string scheme = lowerScheme(request.url);
    if (scheme != "http" && scheme != "https")
        return "refused: only http and https addresses are allowed (scheme \"" + scheme + "\")";
    for (const std::string& header : request.headers) {
        if (header.find_first_of("\r\n") != std::string::npos) return "refused: a header holds a line break";
    }
    return {};
}

}  // namespace

// One request with all that libcurl points into while it runs: the object itself, errorText, the
// header list and the POST body. It is therefore held by unique_ptr, so its address stays the same
// as ownership passes from queue to worker to complete.
struct Http::Transfer {
    HttpRequest request;
    std::string userAgent;
    Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. It must already be
    // detached from the multi handle by then.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // Called for each piece of the body as it arrives. The size is tested before appending, so
    // body never outgrows the limit: with a limit of 1000 and 900 bytes held, a piece of 200 is
    // refused and the transfer aborted.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // any short count aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // On false the half-built handle and list are left for the destructor. NOSIGNAL is set because
    // transfers run off the main thread; a total timeout of 0 means no limit to libcurl, whereas
    // the connect timeout is kept at 1 s or more.
    bool prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        const HttpRequest& r = request;
        bool ok = true;
        auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str()));
        set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, r.maxRedirects)));
        set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
        set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::max(1L, r.connectTimeoutSeconds)));
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT, std::max(0L, r.totalTimeoutSeconds)));
        set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes)));
        set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody));
        set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
        set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText));
        set(curl_easy_setopt(easy, CURLOPT_PRIVATE, this));
        set(curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()));
        for (const std::string& header : r.headers) {
            // A failed append returns null and leaves the old list intact, so headers is
            // overwritten only after the test and the destructor can still free it.
            curl_slist* grown = curl_slist_append(headers, header.c_str());
            if (!grown) return false;
            headers = grown;
        }
        if (headers) set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers));
        // libcurl does not copy POSTFIELDS, so request.body must stay unchanged until the transfer
        // ends. The explicit size lets a body containing zero bytes go out whole.
        if (r.method == HttpRequest::Method::Post) {
            set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
            set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data()));
        } else {
            set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
        }
        return ok;
    }

    HttpResponse finish(CURLcode result) {
        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.succeeded = result == CURLE_OK && status >= 200 && status < 300;
        // Tested first because an abort by onBody reaches us as a plain write error, which would
        // hide the real reason. The other code arises when the size announced by the server is
        // already over the limit.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.succeeded = false;
            response.error = "reply body exceeds " + std::to_string(request.maxBodyBytes) + " bytes";
        } else if (result != CURLE_OK) {
            response.error = errorText[0] ? errorText : curl_easy_strerror(result);
        } else if (!response.succeeded) {
            response.error = "HTTP status " + std::to_string(status);
        }
        // A body cut off by onBody is dropped, but other failures keep theirs: a 404 page still
        // reaches the callback.
        if (!tooLarge) response.body = std::move(body);
        return response;
    }
};

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() { initialiseCurlOnce(); }

// The worker is joined first, so nothing can add results afterwards; those not yet dispatched are
// discarded without calling their callbacks.
Http::~Http() {
    shutdown();
    std::lock_guard<std::mutex> lock(mutex_);
    completed_.clear();
}

// The user agent is copied now, so a later change affects later requests only. Even a refused
// request reports through dispatchCompleted, never from inside send.
void Http::send(HttpRequest request, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->userAgent = userAgent_;
    transfer->callback = std::move(callback);

    if (const std::string refused = refusal(transfer->request); !refused.empty()) {
        HttpResponse response;
        response.error = refused;
        std::lock_guard<std::mutex> lock(mutex_);
        // Balances the decrement in complete, as this request never passed through the worker that
        // normally counts it.
        ++inFlight_;
        complete(std::move(transfer), std::move(response));
        return;
    }
    {
        // The lock must end with this block: startWorker may take mutex_ itself, and std::mutex is
        // not recursive.
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(transfer));
    }
    startWorker();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Called with mutex_ held.
void Http::complete(std::unique_ptr<Transfer> transfer, HttpResponse response) {
    const HttpRequest& request = transfer->request;
    if (response.succeeded) {
        Log::debug("http [%s] %s: status %ld, %zu bytes", request.tag.c_str(), loggable(request.url).c_str(),
                   response.status, response.body.size());
    } else {
        Log::warning("http [%s] %s failed: %s", request.tag.c_str(), loggable(request.url).c_str(),
                     response.error.c_str());
    }
    --inFlight_;
    // Only the callback and the response live on; the rest of the transfer, its easy handle
    // included, is freed on return.
    completed_.push_back({std::move(transfer->callback), std::move(response)});
}

size_t Http::dispatchCompleted() {
    std::deque<Completed> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the queue out lets callbacks run without the lock, so they may call send.
        // Results that finish meanwhile wait for the next dispatch.
        ready.swap(completed_);
    }
    for (Completed& item : ready) {
        if (item.callback) item.callback(item.response);
    }
    return ready.size();
}

size_t Http::completedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return completed_.size();
}

size_t Http::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Requests change stage under the same lock, so this sum neither misses one nor counts it
    // twice.
    return queued_.size() + inFlight_ + completed_.size();
}

// Does nothing while a worker exists. worker_ and multi_ are handled outside mutex_, so send and
// shutdown must not overlap on different threads.
void Http::startWorker() {
    if (worker_.joinable()) return;
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::error("http: cannot create a transfer set");
        std::lock_guard<std::mutex> lock(mutex_);
        // Fails the waiting requests through complete so their callbacks still hear of it. worker_
        // stays unset, so the next send tries again.
        while (!queued_.empty()) {
            HttpResponse response;
            response.error = "http client unavailable";
            ++inFlight_;
            complete(std::move(queued_.front()), std::move(response));
            queued_.pop_front();
        }
        return;
    }
    stopping_ = false;
    worker_ = std::thread([this] { run(); });
}

// Results already completed stay available to dispatchCompleted, and a later send starts a fresh
// worker.
void Http::shutdown() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker uses the multi handle until it returns, so the join has to come before the
    // cleanup.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.clear();
    inFlight_ = 0;
    stopping_ = false;
}

void Http::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            arrived.swap(queued_);
            // Counted under the same lock as the swap, so pendingCount never sees these requests
            // in neither place.
            inFlight_ += arrived.size();
        }
        for (std::unique_ptr<Transfer>& transfer : arrived) {
            if (!transfer->prepare() || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                HttpResponse response;
                response.error = "cannot start the transfer";
                std::lock_guard<std::mutex> lock(mutex_);
                complete(std::move(transfer), std::move(response));
                continue;
            }
            CURL* easy = transfer->easy;
            active.emplace(easy, std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = active.find(message->easy_handle);
            if (found == active.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            active.erase(found);
            curl_multi_remove_handle(multi, transfer->easy);
            HttpResponse response = transfer->finish(message->data.result);
            std::lock_guard<std::mutex> lock(mutex_);
            complete(std::move(transfer), std::move(response));
        }
        // Sleeping after the transfers are driven, rather than before, gets new arrivals started
        // at once.
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Handles must leave the multi handle before the map's destruction frees them.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

}  // namespace easel
