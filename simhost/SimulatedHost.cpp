/*
 * Plays the phone app's part for the message bridge: receive records an envelope, picks out its
 * method name and changes the host's state or queues a reply. Replies wait in pending_ with a due
 * time on the host's own clock, which tick alone moves on, so without calls to tick no reply goes
 * out and no video or interstitial ends. The photo command works on real files and finishes inside
 * receive.
 */
#include "simhost/SimulatedHost.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bridge/MessageBridge.h"
#include "bridge/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/base/RecordLimit.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPhotoFile = "GalleryImageName.png";
constexpr const char* kGalleryFolder = "gallery";

// The reply envelope's text; params is inserted as written so that a malformed reply reaches the native
// entry exactly as a faulty host would send it.
std::string replyEnvelope(const std::string& name, const std::string& paramsJson) {
    json_t* nameJson = json_stringn(name.data(), name.size());
    // The name is a bare string, not an object or array, so jansson needs JSON_ENCODE_ANY to write
    // it. A name that is not valid UTF-8 yields null and is sent as an empty name.
    char* quoted =
        nameJson ? json_dumps(nameJson, JSON_ENCODE_ANY | JSON_COMPACT | JSON_ENSURE_ASCII) : nullptr;
    json_decref(nameJson);
    std::string envelope = "{\"calling_method_name\":";
    envelope += quoted ? quoted : "\"\"";
    std::free(quoted);
    // With the name returnFromUnity and params {"bundleid":"10"} the result is
    // {"calling_method_name":"returnFromUnity","calling_method_params":{"bundleid":"10"}}; with
    // empty params the second member is left out.
    if (!paramsJson.empty()) envelope += ",\"calling_method_params\":" + paramsJson;
    envelope += "}";
    return envelope;
}

std::string bundleParams(int bundleId) { return "{\"bundleid\":\"" + std::to_string(bundleId) + "\"}"; }

// Text that does not parse gives a null root, which the jansson calls below accept, so the result
// is an empty name and receive does no more than log and record the text. The name is copied
// before json_decref frees the tree that holds it.
std::string messageName(const std::string& json) {
    json_error_t error{};
    json_t* root = json_loadb(json.data(), json.size(), 0, &error);
    const char* name = json_string_value(json_object_get(root, "calling_method_name"));
    std::string result = name ? name : "";
    json_decref(root);
    return result;
}

bool isInterstitialRequest(const std::string& name) {
    return name == "loadAdMobInterstitial" || name == "requestAdMobInterstitial" ||
           name == "loadChartBoostInterstitial";
}

}  // namespace

SimulatedHost::SimulatedHost(SimulatedHostConfig config) : config_(std::move(config)) {
    // The callback captures this, so the host must stay at its address while the bridge holds the
    // transport.
    transport_ = std::make_shared<InProcessTransport>([this](const std::string& json) { receive(json); });
}

SimulatedHost::~SimulatedHost() {
    MessageBridge& bridge = MessageBridge::instance();
    if (bridge.transport() == transport_) bridge.setTransport(nullptr);
}

void SimulatedHost::install() { MessageBridge::instance().setTransport(transport_); }

void SimulatedHost::receive(const std::string& json) {
    easel::Log::info("host: %s", json.c_str());
    easel::appendRecord(received_, json, droppedReceived_);
    const std::string name = messageName(json);

    if (name == "loadAdMobBanner") {
        if (config_.bannerHeight > 0) queueReply("returnFromBanner", bundleParams(config_.bannerHeight));
    } else if (name == "showAd") {
        bannerShown_ = true;
    } else if (name == "hideAd") {
        bannerShown_ = false;
    } else if (name == "callUnityAd10") {
        // The early return leaves the end time of the running video alone and keeps it to one
        // reply.
        if (rewardVideoPlaying()) return;
        rewardVideoLeft_ = config_.rewardVideoSeconds;
        easel::Log::info("host: reward video started (%.1f s)", config_.rewardVideoSeconds);
        queueReply("returnFromUnity", bundleParams(10), config_.rewardVideoSeconds);
    } else if (name == "savePhoto") {
        savePhoto();
    } else if (isInterstitialRequest(name)) {
        // A further request while one is showing starts the countdown afresh, unlike the reward
        // video.
        interstitialLeft_ = config_.interstitialSeconds;
        easel::Log::info("host: interstitial shown (%s)", name.c_str());
    }
}

void SimulatedHost::queueReply(const std::string& name, const std::string& paramsJson, double delay) {
    pending_.push_back({now_ + delay, replyEnvelope(name, paramsJson)});
}

void SimulatedHost::tick(double dt) {
    now_ += dt;
    // The subtraction happens only while a video is playing, so its end is logged once. With 0.04
    // s left, a tick of 0.05 gives -0.01, which is set back to 0.
    if (rewardVideoLeft_ > 0.0 && (rewardVideoLeft_ -= dt) <= 0.0) {
        rewardVideoLeft_ = 0.0;
        easel::Log::info("host: reward video finished");
    }
    if (interstitialLeft_ > 0.0 && (interstitialLeft_ -= dt) <= 0.0) {
        interstitialLeft_ = 0.0;
        easel::Log::info("host: interstitial closed");
    }
    // A reply may make the game send again (the banner reply sends "hideAd"), which can queue more
    // replies; those wait for a later tick.
    std::vector<PendingReply> due;
    // Due replies are taken out before any is delivered, since a handler can append to pending_
    // and so invalidate the iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueAt <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingReply& reply : due) CPPNativeCallHandler(reply.json);
}

std::string SimulatedHost::writableFolder() const {
    return config_.writableFolder.empty() ? easel::Files::instance().writableFolder()
                                          : config_.writableFolder;
}

void SimulatedHost::savePhoto() {
    const fs::path folder = writableFolder();
    const fs::path photo = folder / kPhotoFile;
    std::error_code error;
    if (!fs::is_regular_file(photo, error)) {
        easel::Log::warning("host: savePhoto without a photo: %s is missing", photo.c_str());
        return;
    }
    const fs::path gallery = folder / kGalleryFolder;
    fs::create_directories(gallery, error);
    if (error) {
        easel::Log::error("host: cannot create the gallery %s: %s", gallery.c_str(), error.message().c_str());
        return;
    }
    // copy_file without overwrite refuses an existing target, so a name taken meanwhile is skipped.
    for (int number = static_cast<int>(galleryFiles_.size()) + 1; number < 100000; ++number) {
        char name[32] = {};
        std::snprintf(name, sizeof name, "photo-%04d.png", number);
        const fs::path target = gallery / name;
        // galleryFiles_ covers this host's copies alone, so files from an earlier run are stepped
        // over here: with photo-0001.png on disk, the first copy becomes photo-0002.png.
        if (fs::exists(target, error)) continue;
        if (fs::copy_file(photo, target, fs::copy_options::none, error)) {
            galleryFiles_.push_back(target.string());
            easel::Log::info("host: photo saved to %s", target.c_str());
            return;
        }
        // Another error, such as a full disk, would most likely hit the next number too, so the
        // search stops.
        if (error != std::errc::file_exists) break;
    }
    easel::Log::error("host: cannot copy %s into %s: %s", photo.c_str(), gallery.c_str(),
                      error.message().c_str());
}
