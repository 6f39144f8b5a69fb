#pragma once
// The main menu's transparent overlay: the privacy-policy button and dialog, the two cross-promotion
// slots (shown only when the host has downloaded their pictures), and the exit panel that the back key
// opens. Its touch handler never claims a touch, so the menu below sees every touch too; what the
// overlay has open it reports through "isAdShowing", which the menu reads before reacting. Every
// address it opens (store pages, the privacy policy) goes through the grown-up gate (ParentalGate).
//
// The promotion metadata comes from a promotion address that is empty in the shipped game (so the
// default exit panel is always used); tests set one with setPromotionAddress.

#include <memory>
#include <string>

#include "services/promotion/PromotionMetadata.h"
#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "services/loadAd.h"

namespace easel {
class EventListenerKeyboard;
class Layer;
class Menu;
class Node;
class Timeline;
class Touch;
struct HttpResponse;
}  // namespace easel

class mainAd : public loadAd {
  public:
    static constexpr const char* kPanelFile = "mainAd.csb";
    static constexpr const char* kExitFile = "exitMenu.csb";
    static constexpr const char* kExitPromotionFile = "exitMenuLand.csb";
    static constexpr const char* kRequestTag = "Get Response";
    static constexpr long kConnectTimeoutSeconds = 4;
    static constexpr float kBuildBlockSeconds = 4.0f;
    static constexpr float kCloseSeconds = 0.5f;
    static constexpr int kBackKeyPriority = 3;
    static constexpr float kPanelGlobalZ = 20.0f;
    // The downloaded thumbnail is a 2 x 2 sheet whose frames take turns, in reading order.
    static constexpr float kThumbFrameSeconds = 0.7f;
    static constexpr const char* kThumbFramesKey = "thumbFrames";
    // The exit ads' sheet is 400 x 400: each cell shows a 200 x 200 quarter of it. Layout 0 shows the
    // top row, layout 1 the bottom row (image pixels, y down from the top edge).
    static constexpr float kExitCellPixels = 200.0f;
    // The game's own store page, for "rateus".
    static constexpr const char* kOwnAppId = "co.kestrow.chalkwick";

    // Autoreleased; menu may be null (the main menu passes none). The caller adds it at z 30.
    static mainAd* createmainAd(easel::Menu* menu, easel::Layer* layer);
    using loadAd::init;
    bool init(easel::Menu* menu, easel::Layer* layer);
    ~mainAd() override;
    void cleanup() override;

    // The address the privacy dialog's link opens: the stored "privacyPolicyUrl", else the game's own.
    static std::string privacyPolicyAddress();

    static void setPromotionAddress(std::string address);
    static const std::string& promotionAddress();

    bool onTouchBegan(easel::Touch* touch, easel::Event* event);
    void onKeyReleased(easel::KeyCode key, easel::Event* event);

    bool isTouchBlocked() const { return touchBlocked_; }
    bool isExitOpen() const { return exitOpen_; }
    bool isPrivacyOpen() const { return privacyOpen_; }
    bool isPromotionForm() const { return promotionForm_; }
    int getExitLayout() const { return exitLayout_; }
    easel::Node* getPanel() const { return panel_; }
    easel::Node* getExitPanel() const { return exitPanel_; }
    // The app ids the slots advertise ("" until the metadata names one).
    const std::string& getAdAppId() const { return adAppId_; }
    const std::string& getNewAppId() const { return newAppId_; }
    // The app shown in exit cell 0 or 1 under the current layout; "" when none.
    std::string exitCellAppId(int cell) const;

  private:
    void lookUpPanelNodes();
    void requestMetadata();
    void onRulesReply(const easel::HttpResponse& response);
    void onExitReply(const easel::HttpResponse& response);
    void buildDefaultExitPanel();
    void buildPromotionExitPanel(const ExitPromotion& exit);
    // Shows frame 0 of the thumbnail's sheet and turns the frames on a schedule of the thumbnail itself,
    // so the turning ends with it.
    void startThumbFrames();
    void showExitCells();
    // The scene file's node on the screen centre above the scene, its timeline running paused on frame 0.
    easel::Node* addCentredPanel(const char* file, easel::RefPtr<easel::Timeline>& timeline);
    // Loads the exit panel's file, placed like the main panel, and arms the back key.
    void attachExitPanel(const char* file);
    void registerBackKey();

    bool adCardShown() const;
    bool anyImageReady() const { return adImageReady_ || thumbImageReady_; }
    void closeAdCard(bool openStore);
    void openPrivacy();
    void closePrivacy();
    void openPrivacyPolicy();
    void openExitPanel();
    void closeExitPanel(bool resetMenuScale);
    // Through the grown-up gate, like every way out of the game.
    void openStore(const std::string& appId);
    void unlockTouches();
    // Runs on this overlay, so it dies with it.
    void after(float seconds, std::function<void()> work);

    easel::Menu* menu_ = nullptr;
    easel::Layer* layer_ = nullptr;  // the main menu, this overlay's parent

    // Children of this overlay's tree, which owns them.
    easel::Node* panel_ = nullptr;
    easel::Node* ad_ = nullptr;
    easel::Node* adCross_ = nullptr;
    easel::Node* newImg_ = nullptr;
    easel::Node* privacyBtn_ = nullptr;
    easel::Node* modalCross_ = nullptr;
    easel::Node* link_ = nullptr;
    easel::Node* btnOk_ = nullptr;
    easel::RefPtr<easel::Timeline> panelTimeline_;
    easel::Node* exitPanel_ = nullptr;
    easel::Node* exitYes_ = nullptr;
    easel::Node* exitNo_ = nullptr;
    easel::Node* exitRateUs_ = nullptr;
    easel::Node* exitAds_[2] = {nullptr, nullptr};
    easel::RefPtr<easel::Timeline> exitTimeline_;
    easel::RefPtr<easel::EventListenerKeyboard> backKey_;

    bool touchBlocked_ = true;
    bool exitOpen_ = false;
    bool privacyOpen_ = false;
    bool privacyClosedOnce_ = false;
    bool backClosesPrivacy_ = true;
    bool isOnMain_ = false;
    bool adImageReady_ = false;
    bool thumbImageReady_ = false;
    bool exitImageReady_ = false;
    bool promotionForm_ = false;
    int exitLayout_ = 0;

    std::string adAppId_;
    std::string newAppId_;
    std::vector<std::string> exitAppIds_;
    // HTTP callbacks hold a weak copy, so a reply after the menu has gone finds nothing to touch.
    std::shared_ptr<mainAd*> self_ = std::make_shared<mainAd*>(this);
};
