#pragma once
// The stand-in for the phone app's Java side. It receives every bridge envelope (through an
// InProcessTransport), logs it as "host: <json>", and answers the way a real host would, only through the
// native entry point and only from tick(), on the caller's (main) thread, never inside the send.
//
//   "loadAdMobBanner"     answers "returnFromBanner" {"bundleid": "<bannerHeight>"} on the next tick;
//                         with bannerHeight 0 (no banner) it does not answer, as a host without an ad.
//   "showAd" / "hideAd"   the banner strip is shown / hidden (bannerVisible()).
//   "callUnityAd10"       plays a reward video for rewardVideoSeconds, then answers "returnFromUnity"
//                         {"bundleid": "10"}. A request while one plays is ignored.
//   "savePhoto"           copies <writable>/GalleryImageName.png into <writable>/gallery/ under a new name.
//   interstitial requests ("loadAdMobInterstitial", "requestAdMobInterstitial",
//                         "loadChartBoostInterstitial") show an interstitial for interstitialSeconds.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeTransport.h"

struct SimulatedHostConfig {
    int bannerHeight = 0;  // device pixels; --banner PX
    double rewardVideoSeconds = 1.0;
    double interstitialSeconds = 1.0;
    // The folder holding the photo and the gallery; "" means the engine's writable folder.
    std::string writableFolder;
};

class SimulatedHost {
  public:
    explicit SimulatedHost(SimulatedHostConfig config = {});
    ~SimulatedHost();
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // Makes this host the bridge's transport. The destructor removes it again if it is still installed.
    void install();
    // What the bridge hands over: one envelope.
    void receive(const std::string& json);

    // Advances the host's clock; due replies go to the native entry point here, in the order they fell due.
    void tick(double dt);

    // A reply as the phone app would send it, delivered on the next tick (the script's "host" command).
    // paramsJson is JSON text or "" for none; it is passed on as written, malformed or not.
    void queueReply(const std::string& name, const std::string& paramsJson, double delay = 0.0);

    bool bannerVisible() const { return bannerShown_ && config_.bannerHeight > 0; }
    int bannerHeight() const { return config_.bannerHeight; }
    bool rewardVideoPlaying() const { return rewardVideoLeft_ > 0.0; }
    bool interstitialShowing() const { return interstitialLeft_ > 0.0; }
    // The envelopes received, in order: the newest easel::kRecordLimit of them.
    const std::vector<std::string>& received() const { return received_; }
    // Full paths of the gallery copies made so far.
    const std::vector<std::string>& galleryFiles() const { return galleryFiles_; }

  private:
    struct PendingReply {
        double dueAt = 0.0;
        std::string json;
    };

    void savePhoto();
    std::string writableFolder() const;

    SimulatedHostConfig config_;
    std::shared_ptr<BridgeTransport> transport_;
    double now_ = 0.0;
    bool bannerShown_ = false;
    double rewardVideoLeft_ = 0.0;
    double interstitialLeft_ = 0.0;
    std::vector<PendingReply> pending_;
    std::vector<std::string> received_;
    std::size_t droppedReceived_ = 0;
    std::vector<std::string> galleryFiles_;
};
