#include "services/promotion/mainAd.h"

#include <cmath>
#include <cstdlib>

#include "bridge/MessageBridge.h"
#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/net/Http.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/SceneReader.h"
#include "services/Steps.h"
#include "services/promotion/ParentalGate.h"

namespace {

const easel::Vec2 kCentre(480.0f, 320.0f);
constexpr float kLinkShift = 6.0f;
constexpr float kExitFaceLift = 80.0f;
// The class waving goodbye fills the default panel's body between its title and its buttons.
constexpr const char* kGoodbyeImage = "panels/goodbye.png";
const easel::Vec2 kGoodbyePosition(280.0f, 198.0f);
constexpr std::uint8_t kShownOpacity = 251;
constexpr const char* kNull = "NULL";

std::string& address() {
    static std::string promotionAddress;
    return promotionAddress;
}

easel::Node* lookUp(easel::Node* root, const char* path, const char* file) {
    easel::Node* node = root != nullptr ? root->findChild(path) : nullptr;
    if (node == nullptr) easel::Log::error("mainAd: no \"%s\" in %s", path, file);
    return node;
}

bool hits(const easel::Node* node, const easel::Vec2& worldPoint) {
    return node != nullptr && node->getWorldBoundingBox().containsPoint(worldPoint);
}

void hide(easel::Node* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    node->setOpacity(0);
}

}  // namespace

void mainAd::setPromotionAddress(std::string promotionAddress) { address() = std::move(promotionAddress); }

const std::string& mainAd::promotionAddress() { return address(); }

mainAd* mainAd::createmainAd(easel::Menu* menu, easel::Layer* layer) {
    return easel::makeAutoreleased<mainAd>(menu, layer);
}

mainAd::~mainAd() {
    *self_ = nullptr;
    if (backKey_) easel::Director::instance().getEventDispatcher().removeEventListener(backKey_.get());
}

void mainAd::cleanup() {
    // The back key is a fixed-priority listener, not tied to this node: it must go with the overlay.
    if (backKey_) easel::Director::instance().getEventDispatcher().removeEventListener(backKey_.get());
    loadAd::cleanup();
}

bool mainAd::init(easel::Menu* menu, easel::Layer* layer) {
    if (!loadAd::init()) return false;
    menu_ = menu;
    layer_ = layer;

    easel::Settings& settings = easel::Settings::instance();
    isOnMain_ = settings.getBoolForKey(keys::isOnMain);
    adImageReady_ = settings.getBoolForKey(keys::downloadAdImageComplete);
    thumbImageReady_ = settings.getBoolForKey(keys::downloadThumbImageComplete);
    exitImageReady_ = settings.getBoolForKey(keys::downloadExitImageComplete);
    settings.setBoolForKey(keys::isAdShowing, false);

    panel_ = addCentredPanel(kPanelFile, panelTimeline_);
    lookUpPanelNodes();
    if (link_ != nullptr) link_->setPositionX(link_->getPositionX() + kLinkShift);
    if (!adImageReady_) hide(ad_);
    if (!thumbImageReady_) hide(newImg_);

    easel::EventListenerTouchOneByOne* touches = easel::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](easel::Touch* touch, easel::Event* event) {
        return onTouchBegan(touch, event);
    };
    easel::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    touchBlocked_ = true;
    disableSceneTouch();
    after(kBuildBlockSeconds, [this] {
        touchBlocked_ = false;
        unlockTouches();
    });

    requestMetadata();
    return true;
}

void mainAd::lookUpPanelNodes() {
    ad_ = lookUp(panel_, "ad", kPanelFile);
    adCross_ = lookUp(panel_, "ad/cross", kPanelFile);
    newImg_ = lookUp(panel_, "newImg", kPanelFile);
    lookUp(panel_, "newImg/newAppImages", kPanelFile);
    privacyBtn_ = lookUp(panel_, "privacyBtn", kPanelFile);
    modalCross_ = lookUp(panel_, "modal/cross", kPanelFile);
    link_ = lookUp(panel_, "modal/link", kPanelFile);
    btnOk_ = lookUp(panel_, "modal/btnOk", kPanelFile);
}

// --- promotion metadata --------------------------------------------------------------------------

void mainAd::requestMetadata() {
    easel::Settings& settings = easel::Settings::instance();
    const std::string rules = settings.getStringForKey(keys::rulesMetaResponce, kNull);
    const std::string& url = promotionAddress();
    auto send = [this, &url](void (mainAd::*handler)(const easel::HttpResponse&)) {
        easel::HttpRequest request;
        request.url = url;
        request.tag = kRequestTag;
        request.connectTimeoutSeconds = kConnectTimeoutSeconds;
        std::weak_ptr<mainAd*> weak = self_;
        easel::Http::instance().send(
            std::move(request), [weak, handler](const easel::HttpResponse& response) {
                if (const std::shared_ptr<mainAd*> alive = weak.lock(); alive && *alive != nullptr)
                    ((*alive)->*handler)(response);
            });
    };
    // No address (the shipped game): no request can succeed, so none is made.
    if (rules != kNull && !url.empty()) send(&mainAd::onRulesReply);

    settings.getStringForKey(keys::rulesExitMetaResponce);
    if (exitImageReady_ && !url.empty())
        send(&mainAd::onExitReply);
    else
        buildDefaultExitPanel();
}

void mainAd::onRulesReply(const easel::HttpResponse& response) {
    if (response.status != 200) return;
    const std::optional<std::string> text = metadataFromReply(response.body, keys::rulesMetaResponce);
    const std::optional<PromotionRules> rules = text ? parseRulesMeta(*text) : std::nullopt;
    if (!rules) {
        easel::Log::warning("mainAd: promotion metadata is malformed; the slots stay as they are");
        return;
    }
    easel::Settings& settings = easel::Settings::instance();
    settings.setStringForKey(keys::rulesMetaResponce, *text);
    if (rules->useCase) settings.setIntegerForKey(keys::useCase, *rules->useCase);
    if (rules->load) settings.setIntegerForKey(keys::load, *rules->load);
    if (rules->show) settings.setIntegerForKey(keys::show, *rules->show);
    if (!rules->appIds.empty()) {
        adAppId_ = rules->appIds[0];
        newAppId_ = rules->appIds.size() > 1 ? rules->appIds[1] : rules->appIds[0];
    }
    if (adImageReady_ && ad_ != nullptr) {
        if (auto* card = dynamic_cast<easel::Sprite*>(ad_))
            card->setImage(settings.getStringForKey(keys::adImagePath, kNull));
        panelTimeline_->play("adIncoming", false);
        settings.setBoolForKey(keys::isAdShowing, true);
    }
    if (thumbImageReady_) {
        if (auto* thumb = dynamic_cast<easel::Sprite*>(newImg_)) {
            thumb->setImage(settings.getStringForKey(keys::newImagePath, kNull));
            startThumbFrames();
        }
    }
}

void mainAd::startThumbFrames() {
    auto* thumb = dynamic_cast<easel::Sprite*>(newImg_);
    if (thumb == nullptr || !thumb->hasImage()) return;
    const float frameWidth = std::floor(static_cast<float>(thumb->getTexture()->width()) / 2.0f);
    const float frameHeight = std::floor(static_cast<float>(thumb->getTexture()->height()) / 2.0f);
    auto show = [thumb, frameWidth, frameHeight](int frame) {
        thumb->setTextureRect(easel::Rect(static_cast<float>(frame % 2) * frameWidth,
                                          static_cast<float>(frame / 2) * frameHeight, frameWidth,
                                          frameHeight));
    };
    show(0);
    // The frame shown is read back from the rectangle: the scheduler may call a copy of the callback,
    // so the callback keeps no count of its own.
    thumb->schedule(
        [thumb, frameWidth, frameHeight, show](float) {
            const easel::Rect& shown = thumb->getTextureRect();
            const int frame =
                (shown.origin.x >= frameWidth ? 1 : 0) + (shown.origin.y >= frameHeight ? 2 : 0);
            show((frame + 1) % 4);
        },
        kThumbFrameSeconds, kThumbFramesKey);
}

void mainAd::onExitReply(const easel::HttpResponse& response) {
    if (exitPanel_ != nullptr) return;
    std::optional<ExitPromotion> exit;
    if (response.status == 200) {
        const std::optional<std::string> text = metadataFromReply(response.body, keys::rulesExitMetaResponce);
        if (text) {
            exit = parseExitMeta(*text);
            if (exit) easel::Settings::instance().setStringForKey(keys::rulesExitMetaResponce, *text);
        }
    }
    if (exit) {
        buildPromotionExitPanel(*exit);
    } else {
        easel::Log::warning("mainAd: no usable exit promotion (status %ld); using the default exit panel",
                            response.status);
        buildDefaultExitPanel();
    }
}

// --- exit panel ----------------------------------------------------------------------------------

easel::Node* mainAd::addCentredPanel(const char* file, easel::RefPtr<easel::Timeline>& timeline) {
    easel::Node* panel = easel::SceneReader::createNode(file);
    panel->setAnchorPoint(easel::Vec2(0.5f, 0.5f));
    panel->setPosition(kCentre);
    panel->setGlobalZOrder(kPanelGlobalZ);
    addChild(panel, 0);
    timeline = easel::SceneReader::createTimeline(file);
    panel->runAction(timeline.get());
    timeline->gotoFrameAndPause(0);
    return panel;
}

void mainAd::attachExitPanel(const char* file) {
    unlockTouches();
    touchBlocked_ = false;
    exitOpen_ = false;
    registerBackKey();

    exitPanel_ = addCentredPanel(file, exitTimeline_);

    lookUp(exitPanel_, "text", file);
    exitYes_ = lookUp(exitPanel_, "text/yes", file);
    exitNo_ = lookUp(exitPanel_, "text/no", file);
}

void mainAd::buildDefaultExitPanel() {
    backClosesPrivacy_ = false;
    attachExitPanel(kExitFile);
    if (easel::Node* face = lookUp(exitPanel_, "text/Sprite_1", kExitFile))
        face->setPositionY(face->getPositionY() + kExitFaceLift);
    if (easel::Node* body = exitPanel_->getChildByName("text")) {
        easel::Sprite* goodbye = easel::Sprite::create(kGoodbyeImage);
        goodbye->setPosition(kGoodbyePosition);
        body->addChild(goodbye, 0, "goodbye");
    }
}

void mainAd::buildPromotionExitPanel(const ExitPromotion& exit) {
    promotionForm_ = true;
    exitAppIds_ = exit.appIds;
    attachExitPanel(kExitPromotionFile);
    exitRateUs_ = lookUp(exitPanel_, "text/rateus", kExitPromotionFile);
    exitAds_[0] = lookUp(exitPanel_, "text/exitAd_0", kExitPromotionFile);
    exitAds_[1] = lookUp(exitPanel_, "text/exitAd_1", kExitPromotionFile);
    const std::string sheet = easel::Settings::instance().getStringForKey(keys::exitImagePath, kNull);
    for (easel::Node* cell : exitAds_)
        if (auto* sprite = dynamic_cast<easel::Sprite*>(cell)) sprite->setImage(sheet);
    showExitCells();
}

void mainAd::showExitCells() {
    for (int cell = 0; cell < 2; ++cell) {
        auto* sprite = dynamic_cast<easel::Sprite*>(exitAds_[cell]);
        // A missing sheet has been logged by the cache; its cells stay empty.
        if (sprite == nullptr || !sprite->hasImage()) continue;
        sprite->setTextureRect(easel::Rect(static_cast<float>(cell) * kExitCellPixels,
                                           static_cast<float>(exitLayout_) * kExitCellPixels, kExitCellPixels,
                                           kExitCellPixels));
    }
}

std::string mainAd::exitCellAppId(int cell) const {
    const std::size_t index = static_cast<std::size_t>(exitLayout_ * 2 + cell);
    return cell >= 0 && cell < 2 && index < exitAppIds_.size() ? exitAppIds_[index] : std::string();
}

void mainAd::registerBackKey() {
    if (backKey_) return;
    backKey_ = easel::EventListenerKeyboard::create();
    backKey_->onKeyReleased = [this](easel::KeyCode key, easel::Event* event) { onKeyReleased(key, event); };
    easel::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(backKey_.get(),
                                                                                       kBackKeyPriority);
}

// --- touches -------------------------------------------------------------------------------------

bool mainAd::adCardShown() const { return ad_ != nullptr && ad_->getOpacity() >= kShownOpacity; }

bool mainAd::onTouchBegan(easel::Touch* touch, easel::Event*) {
    if (touchBlocked_) return false;
    const easel::Vec2 point = touch->getLocation();

    if (isSceneTouchEnable()) {
        if (adCardShown() && hits(adCross_, point)) {
            closeAdCard(false);
        } else if (adCardShown() && hits(ad_, point)) {
            closeAdCard(true);
        } else if (exitOpen_) {
            // Only the exit panel's own controls below.
        } else if (newImg_ != nullptr && newImg_->isVisible() && hits(newImg_, point) && !privacyOpen_) {
            disableSceneTouch();
            openStore(newAppId_);
            after(kCloseSeconds, [this] { unlockTouches(); });
        } else if (privacyBtn_ != nullptr && privacyBtn_->isVisible() && hits(privacyBtn_, point)) {
            openPrivacy();
        } else if ((hits(modalCross_, point) || hits(btnOk_, point)) && privacyBtn_ != nullptr &&
                   !privacyBtn_->isVisible()) {
            closePrivacy();
        } else if (privacyOpen_ && link_ != nullptr && link_->isVisible() && hits(link_, point)) {
            openPrivacyPolicy();
        }
    }

    if (exitPanel_ == nullptr) return false;
    if (hits(exitNo_, point)) closeExitPanel(false);
    if (promotionForm_ && hits(exitRateUs_, point)) {
        closeExitPanel(false);
        openStore(kOwnAppId);
    }
    for (int cell = 0; cell < 2; ++cell) {
        if (promotionForm_ && hits(exitAds_[cell], point)) {
            closeExitPanel(false);
            openStore(exitCellAppId(cell));
        }
    }
    if (hits(exitYes_, point)) {
        easel::Log::info("mainAd: leaving the game");
        easel::Director::instance().end();
    }
    return false;
}

void mainAd::onKeyReleased(easel::KeyCode key, easel::Event*) {
    if (!easel::isBackKey(key)) return;
    if (adCardShown() && anyImageReady()) {
        closeAdCard(false);
    } else if (privacyOpen_ && !anyImageReady() && !privacyClosedOnce_) {
        privacyClosedOnce_ = true;
        closePrivacy();
    } else if (privacyOpen_ && !anyImageReady() && backClosesPrivacy_) {
        backClosesPrivacy_ = false;
        closePrivacy();
    } else if (!exitOpen_) {
        openExitPanel();
    } else {
        closeExitPanel(true);
    }
}

// --- panels --------------------------------------------------------------------------------------

void mainAd::closeAdCard(bool openStoreAfter) {
    disableSceneTouch();
    panelTimeline_->play("adOutGoing", false);
    after(kCloseSeconds, [this, openStoreAfter] {
        unlockTouches();
        if (openStoreAfter) openStore(adAppId_);
        easel::Settings::instance().setBoolForKey(keys::isAdShowing, false);
    });
}

void mainAd::openPrivacy() {
    disableSceneTouch();
    if (privacyBtn_ != nullptr) privacyBtn_->setVisible(false);
    if (link_ != nullptr) link_->setVisible(true);
    panelTimeline_->play("policyInComing", false);
    easel::Settings::instance().setBoolForKey(keys::isAdShowing, true);
    privacyOpen_ = true;
    after(kCloseSeconds, [this] { unlockTouches(); });
}

void mainAd::openPrivacyPolicy() {
    // Locked for as long as a panel change takes, so a double tap opens the policy once.
    disableSceneTouch();
    ParentalGate::openAddress(this, privacyPolicyAddress());
    after(kCloseSeconds, [this] { unlockTouches(); });
}

std::string mainAd::privacyPolicyAddress() {
    return easel::Settings::instance().getStringForKey(keys::privacyPolicyUrl, keys::privacyPolicyUrlDefault);
}

void mainAd::closePrivacy() {
    disableSceneTouch();
    // The privacy button stays hidden until the menu is built again.
    if (link_ != nullptr) link_->setVisible(false);
    privacyOpen_ = false;
    panelTimeline_->play("policyOutGoing", false);
    after(kCloseSeconds, [this] {
        unlockTouches();
        easel::Settings::instance().setBoolForKey(keys::isAdShowing, false);
    });
}

void mainAd::openExitPanel() {
    if (promotionForm_) {
        exitLayout_ = std::rand() % 2;
        showExitCells();
    }
    if (!privacyOpen_) {
        if (exitTimeline_) exitTimeline_->play("exitIn", false);
        exitOpen_ = true;
        SendMessageWithParams("hideAd");
    }
    if (privacyBtn_ != nullptr) privacyBtn_->setVisible(false);
    privacyOpen_ = false;
    panelTimeline_->play("policyOutGoing", false);
    disableSceneTouch();
}

void mainAd::closeExitPanel(bool resetMenuScale) {
    exitOpen_ = false;
    const bool onLoading = easel::Settings::instance().getBoolForKey(keys::isOnLoading);
    if (resetMenuScale) {
        if (onLoading || isOnMain_) {
            SendMessageWithParams("hideAd");
            if (layer_ != nullptr) layer_->setScaleY(1.0f);
        }
    } else {
        SendMessageWithParams("hideAd");
    }
    if (exitTimeline_) exitTimeline_->play("exitOut", false);
    after(kCloseSeconds, [this] { unlockTouches(); });
}

void mainAd::openStore(const std::string& appId) { ParentalGate::openAddress(this, storeAddressFor(appId)); }

void mainAd::unlockTouches() {
    enableSceneTouch();
    if (menu_ != nullptr) menu_->setEnabled(true);
}

void mainAd::after(float seconds, std::function<void()> work) {
    kit::runSteps(*this, {{seconds, std::move(work)}});
}
