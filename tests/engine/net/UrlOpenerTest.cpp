/*
 * Checks that an opener passes each address unchanged to its handler, returns the handler's answer
 * and keeps the requested addresses in call order. The record grows whether or not a handler is
 * set or accepts the address, and it stays until it is cleared.
 */
#include <gtest/gtest.h>

#include "engine/net/UrlOpener.h"

namespace easel {
namespace {

// Addresses reach the handler byte for byte, shell metacharacters included: nothing interprets them.
const std::vector<std::string> kAddresses = {
    "market://search?q=pub:Kestrow",
    "market://details?id=",
    "market://details?id=a.b;touch /tmp/x",
    "https://example.invalid/$(id)`id`|&<>",
};

TEST(UrlOpener, HandsEachAddressToTheHostAndRecordsIt) {
    UrlOpener opener;
    std::vector<std::string> handed;
    opener.setHandler([&](const std::string& address) {
        handed.push_back(address);
        return address.rfind("market://", 0) == 0;
    });
    for (const std::string& address : kAddresses)
        EXPECT_EQ(opener.openURL(address), address.rfind("market://", 0) == 0) << address;
    EXPECT_EQ(handed, kAddresses);
    EXPECT_EQ(opener.openedUrls(), kAddresses);

    opener.clearOpenedUrls();
    EXPECT_TRUE(opener.openedUrls().empty());
}

TEST(UrlOpener, WithoutHandlerNothingOpensButTheAddressIsRecorded) {
    UrlOpener opener;
    EXPECT_FALSE(opener.openURL(kAddresses[0]));
    // Setting a null handler must leave the opener as if none had been set.
    opener.setHandler(nullptr);
    EXPECT_FALSE(opener.openURL(kAddresses[1]));
    EXPECT_EQ(opener.openedUrls(), (std::vector<std::string>{kAddresses[0], kAddresses[1]}));
}

TEST(UrlOpener, HandlerMayOpenAnotherAddress) {
    UrlOpener opener;
    opener.setHandler([&](const std::string& address) {
        // This call runs while the outer one is still inside the handler. The expected order shows
        // that an address is recorded before the handler is called.
        if (address == "first") opener.openURL("second");
        return true;
    });
    EXPECT_TRUE(opener.openURL("first"));
    EXPECT_EQ(opener.openedUrls(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace easel
