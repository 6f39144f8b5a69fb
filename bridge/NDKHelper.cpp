#include "bridge/NDKHelper.h"

#include <cctype>
#include <climits>
#include <optional>

#include "bridge/DeviceMetrics.h"
#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

struct UnityReply {
    int bundleId;
    const char* key;
    bool value;
};

constexpr UnityReply kUnityReplies[] = {
    {0, keys::unityAdLoaded, true},  {5, keys::unityAdLoaded, false}, {10, keys::video10Viewed, true},
    {11, keys::video11Viewed, true}, {12, keys::video12Viewed, true}, {13, keys::video13Viewed, true},
    {20, keys::video20Viewed, true}, {21, keys::video21Viewed, true}, {22, keys::video22Viewed, true},
    {23, keys::video23Viewed, true}, {30, keys::video30Viewed, true}, {31, keys::video31Viewed, true},
    {32, keys::video32Viewed, true}, {33, keys::video33Viewed, true},
};

// Like atoi: leading blanks, a sign, then digits up to the first other character; no digits gives 0.
// Unlike atoi, a number out of range saturates instead of being undefined.
int decimalPrefix(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The reply's "bundleid" as an integer. A decimal text converts like atoi; a JSON integer is taken as
// it is (clamped), since a host may well send the number itself. Params that are not an object and a
// "bundleid" of any other type are refused with a log line rather than read as 0.
std::optional<int> bundleId(const std::string& reply, const json_t* params) {
    if (params == nullptr) return std::nullopt;
    if (!json_is_object(params)) {
        easel::Log::warning("bridge: %s params are not an object, reply ignored", reply.c_str());
        return std::nullopt;
    }
    const json_t* id = json_object_get(params, "bundleid");
    if (id == nullptr) return std::nullopt;
    if (json_is_string(id)) return decimalPrefix(json_string_value(id));
    if (json_is_integer(id)) {
        const json_int_t number = json_integer_value(id);
        if (number > INT_MAX) return INT_MAX;
        if (number < INT_MIN) return INT_MIN;
        return static_cast<int>(number);
    }
    easel::Log::warning("bridge: %s \"bundleid\" is neither text nor an integer, reply ignored",
                        reply.c_str());
    return std::nullopt;
}

void returnFromUnity(int n) {
    easel::Log::info("returnFromUnity %d", n);
    for (const UnityReply& reply : kUnityReplies) {
        if (reply.bundleId == n) {
            easel::Settings::instance().setBoolForKey(reply.key, reply.value);
            return;
        }
    }
}

void returnFromBanner(int bannerHeight) {
    easel::Settings& settings = easel::Settings::instance();
    settings.setIntegerForKey(keys::adData, bannerHeight);
    settings.setBoolForKey(keys::scaleY, true);

    const int sceneHeight = DeviceMetrics::deviceSceneHeight();
    easel::Log::info("ad size form java %f", static_cast<double>(bannerHeight));
    easel::Log::info("device scene height %d", sceneHeight);
    if (sceneHeight != 0) {
        easel::Log::info("scale of scene %f", 1.0 - static_cast<double>(bannerHeight) / sceneHeight);
    } else {
        easel::Log::warning("bridge: device scene height is 0, the scene scale is not computed");
    }
    SendMessageWithParams("hideAd");
    easel::Log::info("breaked here");
}

}  // namespace

void NDKHelper::HandleMessage(const std::string& name, const json_t* params) {
    if (name.empty()) return;
    if (name == "returnFromUnity") {
        if (const std::optional<int> n = bundleId(name, params)) returnFromUnity(*n);
        return;
    }
    easel::Log::info("in helper");
    if (name == "returnFromBanner") {
        if (const std::optional<int> height = bundleId(name, params)) returnFromBanner(*height);
    }
}
