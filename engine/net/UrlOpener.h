#pragma once
// Opens addresses (store pages, links) by handing them to the host. The engine never starts a
// program or a shell for an address: without a handler nothing is opened. Every address asked for is
// recorded and logged, so tests and the state dump can show it.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace easel {

class UrlOpener {
  public:
    // Returns whether the host took the address. Called on the thread that calls openURL.
    using Handler = std::function<bool(const std::string& address)>;

    static UrlOpener& instance();

    void setHandler(Handler handler);
    // Records and logs the address, then offers it to the handler; false when none took it.
    bool openURL(const std::string& address);

    // The newest easel::kRecordLimit addresses, oldest first; droppedUrls() counts the older ones.
    std::vector<std::string> openedUrls() const;
    std::size_t droppedUrls() const;
    void clearOpenedUrls();

  private:
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<std::string> opened_;
    std::size_t dropped_ = 0;
};

}  // namespace easel
