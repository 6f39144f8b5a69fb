#pragma once
// The promotion metadata the host's server sends for the main menu's slots, and the checks that keep
// it from steering anything but which app a slot advertises.
//
// Reply body (JSON object): {"rulesMetaResponce": "<rules>"} or {"rulesExitMetaResponce": "<exit>"}.
//   <rules>: fields separated by "|", each "name=value": the integers "useCase", "load", "show" and
//            "ids", a ","-separated list of app ids (first: the ad card, second: the new-app thumbnail).
//            Unknown names are ignored.
//   <exit>:  "<ids>a,b</ids><img>p,q</img>": the apps of the exit panel's two cells and their pictures.
// Anything else is malformed: the parsers return nothing and the caller keeps its default panel.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PromotionRules {
    std::optional<std::int32_t> useCase;
    std::optional<std::int32_t> load;
    std::optional<std::int32_t> show;
    std::vector<std::string> appIds;
};

struct ExitPromotion {
    std::vector<std::string> appIds;
    std::vector<std::string> images;
};

inline constexpr const char* kStoreDetailsPrefix = "market://details?id=";

// Letters, digits, dots and underscores only, not empty: nothing else may reach a store address.
bool isValidAppId(std::string_view appId);
// "market://details?id=<id>", or "" (logged) when the id is not valid.
std::string storeAddressFor(std::string_view appId);

std::optional<PromotionRules> parseRulesMeta(std::string_view text);
std::optional<ExitPromotion> parseExitMeta(std::string_view text);
// The string member `key` of the JSON object in body; nothing when body is not such an object.
std::optional<std::string> metadataFromReply(std::string_view body, const char* key);
