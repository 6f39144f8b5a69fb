// The bridge's native entry under arbitrary bytes: whatever the host sends, the game must not crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/MessageBridge.h"
#include "bridge/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

bool setUp() {
    // In memory: the fuzzer writes keys on most inputs and must not touch a real store.
    easel::Settings::instance().open(":memory:");
    // Bad inputs are logged by design; millions of them would bury the fuzzer's own report.
    easel::Log::setEchoLevel(easel::LogLevel::Silent);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    CPPNativeCallHandler(std::string_view(reinterpret_cast<const char*>(data), size));
    // The banner reply sends "hideAd"; keep the log from growing over millions of runs.
    MessageBridge::instance().clearSentMessages();
    return 0;
}
