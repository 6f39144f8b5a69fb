/*
 * Passes addresses to a replaceable handler and keeps a record of those requested, with one mutex
 * over the handler, the list and the dropped count.
 */
#include "engine/net/UrlOpener.h"

#include "engine/base/Log.h"
#include "engine/base/RecordLimit.h"

namespace easel {

UrlOpener& UrlOpener::instance() {
    static UrlOpener opener;
    return opener;
}

void UrlOpener::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

bool UrlOpener::openURL(const std::string& address) {
    // Copied under the lock, so a concurrent setHandler cannot replace the function while it runs;
    // the call in progress finishes with the old handler.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        appendRecord(opened_, address, dropped_);
        handler = handler_;
    }
    // Called without the lock so a handler may itself open or read addresses.
    const bool accepted = handler && handler(address);
    Log::info("open URL %s: %s", address.c_str(), accepted ? "handed to the host" : "not opened (no taker)");
    return accepted;
}

std::vector<std::string> UrlOpener::openedUrls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return opened_;
}

std::size_t UrlOpener::droppedUrls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void UrlOpener::clearOpenedUrls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Both are reset under one lock, so no reader sees an empty list with an old count.
    opened_.clear();
    dropped_ = 0;
}

}  // namespace easel
