/*
 * Keeps one process-wide, replaceable height callback behind a mutex and falls back to a fixed
 * height without one.
 */
#include "bridge/DeviceMetrics.h"

#include <mutex>

namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

DeviceMetrics::HeightSource& source() {
    static DeviceMetrics::HeightSource height;
    return height;
}

}  // namespace

void DeviceMetrics::setSceneHeightSource(HeightSource height) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    source() = std::move(height);
}

int DeviceMetrics::deviceSceneHeight() {
    HeightSource height;
    {
        std::lock_guard<std::mutex> lock(sourceMutex());
        // Copied under the lock but called after it is released, so the callback may itself use
        // this class without deadlocking.
        height = source();
    }
    return height ? height() : kDefaultSceneHeight;
}
