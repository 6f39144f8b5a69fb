// The promotion metadata parser under arbitrary bytes: a server reply, the two stored strings and every
// app id it yields. Nothing may crash, and no id that fails the check may ever become a store address.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/promotion/PromotionMetadata.h"
#include "engine/base/Log.h"

namespace {

bool setUp() {
    // Bad inputs are logged by design; millions of them would bury the fuzzer's own report.
    easel::Log::setEchoLevel(easel::LogLevel::Silent);
    return true;
}

void checkAddress(const std::string& appId) {
    const std::string address = storeAddressFor(appId);
    if (address.empty() != !isValidAppId(appId)) std::abort();
    if (address.empty()) return;
    for (char c : address.substr(std::string_view(kStoreDetailsPrefix).size()))
        if (c == '&' || c == '?' || c == '/' || c == ':' || c == '#' || c == ' ') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce"}) {
        if (const std::optional<std::string> text = metadataFromReply(input, key)) {
            if (const auto rules = parseRulesMeta(*text))
                for (const std::string& id : rules->appIds) checkAddress(id);
            if (const auto exit = parseExitMeta(*text))
                for (const std::string& id : exit->appIds) checkAddress(id);
        }
    }
    // The stored strings may also hold anything the host wrote.
    if (const auto rules = parseRulesMeta(input))
        for (const std::string& id : rules->appIds) checkAddress(id);
    if (const auto exit = parseExitMeta(input))
        for (const std::string& id : exit->appIds) checkAddress(id);
    return 0;
}
