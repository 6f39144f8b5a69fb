#include "engine/net/UrlOpener.h"

#include "engine/base/Log.h"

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
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        opened_.push_back(address);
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

void UrlOpener::clearOpenedUrls() {
    std::lock_guard<std::mutex> lock(mutex_);
    opened_.clear();
}

}  // namespace easel
