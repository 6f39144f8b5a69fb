/*
 * Turns promotion text into checked values: one string member out of a JSON reply, rules out of
 * "name=value" fields, exit lists out of tagged text, and store addresses out of app ids. The
 * parsers work on views into the caller's text and copy what they return. Bad input is reported
 * through an empty optional or an empty address. Parsing does not check app ids; that happens when
 * storeAddressFor builds an address.
 */
#include "services/promotion/PromotionMetadata.h"

#include <jansson.h>

#include <charconv>
#include <memory>

#include "engine/base/Log.h"

namespace {

constexpr std::size_t kMaxAppIdLength = 150;

// The parts point into `text`, which must outlive them. There is one part more than there are
// separators, so empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        // After a trailing separator, start equals the text's size, which substr accepts, giving a
        // last empty part.
        start = end + 1;
    }
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops at the x and is refused, as are "+5", " 5"
    // and values beyond 32 bits.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::vector<std::string> listOf(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    // Empty items are kept and nothing is trimmed: "a,,b" gives three items.
    for (std::string_view item : split(text, ',')) items.emplace_back(item);
    return items;
}

// The text between open and close, searched from `from`; nothing when either tag is missing.
std::optional<std::string_view> between(std::string_view text, std::string_view open, std::string_view close,
                                        std::size_t& from) {
    const std::size_t begin = text.find(open, from);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::size_t contentStart = begin + open.size();
    const std::size_t end = text.find(close, contentStart);
    if (end == std::string_view::npos) return std::nullopt;
    // Moved only on success, so the next search starts behind this closing tag.
    from = end + close.size();
    return text.substr(contentStart, end - contentStart);
}

}  // namespace

// The permitted characters need no escaping in an address, which lets storeAddressFor append the
// id as it is. Explicit ranges keep the test independent of the locale.
bool isValidAppId(std::string_view appId) {
    if (appId.empty() || appId.size() > kMaxAppIdLength) return false;
    for (char c : appId) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string storeAddressFor(std::string_view appId) {
    if (!isValidAppId(appId)) {
        easel::Log::warning("promotion: refusing app id of %zu bytes that is not letters, digits, '.' or '_'",
                            appId.size());
        return {};
    }
    return std::string(kStoreDetailsPrefix) + std::string(appId);
}

// "load=5|ids=a,b|" sets load to 5 and two ids. Unknown names are skipped and a repeated name
// overwrites the earlier value, but one malformed field or number discards all the rules.
std::optional<PromotionRules> parseRulesMeta(std::string_view text) {
    if (text.empty() || text == "NULL") return std::nullopt;
    PromotionRules rules;
    for (std::string_view field : split(text, '|')) {
        if (field.empty()) continue;  // a trailing "|"
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        const std::string_view name = field.substr(0, equals);
        const std::string_view value = field.substr(equals + 1);
        std::optional<std::int32_t>* number = name == "useCase" ? &rules.useCase
                                              : name == "load"  ? &rules.load
                                              : name == "show"  ? &rules.show
                                                                : nullptr;
        if (number != nullptr) {
            *number = parseInt(value);
            if (!number->has_value()) return std::nullopt;
        } else if (name == "ids") {
            rules.appIds = listOf(value);
        }
    }
    return rules;
}

std::optional<ExitPromotion> parseExitMeta(std::string_view text) {
    std::size_t from = 0;
    const std::optional<std::string_view> ids = between(text, "<ids>", "</ids>", from);
    if (!ids) return std::nullopt;
    // Searched from behind the ids, so an <img> block placed before them is not found.
    const std::optional<std::string_view> images = between(text, "<img>", "</img>", from);
    if (!images) return std::nullopt;
    ExitPromotion exit;
    exit.appIds = listOf(*ids);
    exit.images = listOf(*images);
    // An empty image list is accepted, and the two lists' lengths are not compared.
    if (exit.appIds.empty()) return std::nullopt;
    return exit;
}

std::optional<std::string> metadataFromReply(std::string_view body, const char* key) {
    json_error_t error{};
    // Parsed by length, so the body needs no terminating zero; the deleter releases the tree on
    // every return.
    std::unique_ptr<json_t, void (*)(json_t*)> root(json_loadb(body.data(), body.size(), 0, &error),
                                                    json_decref);
    if (!root || !json_is_object(root.get())) {
        easel::Log::warning("promotion: reply is not a JSON object (line %d: %s)", error.line, error.text);
        return std::nullopt;
    }
    const json_t* member = json_object_get(root.get(), key);
    // A missing key gives a null member, which fails this test just as a non-string value does.
    if (!json_is_string(member)) {
        easel::Log::warning("promotion: reply has no text \"%s\"", key);
        return std::nullopt;
    }
    // Copied because the member belongs to root and is released with it.
    return std::string(json_string_value(member), json_string_length(member));
}
