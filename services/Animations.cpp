/*
 * Gives scenes and panels a stored touch lock, a faded scene change and a few ready-made node
 * actions. The lock is only a setting: code that handles touches has to ask for it, as
 * Music::toggleSound() does. The endless actions run until the node's actions are stopped, for
 * which reSetNode() can be used.
 */
#include "services/Animations.h"

#include "bridge/SettingsKeys.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Both moves are relative, so the cycle ends where it began, wherever the node stands: (10, 0) is
// followed by (-10, 0), over 2 t in all.
easel::ActionInterval* shakeCycle(float dx, float dy, float t) {
    return easel::Sequence::create(easel::MoveBy::create(t, easel::Vec2(dx, dy)),
                                   easel::MoveBy::create(t, easel::Vec2(-dx, -dy)));
}

bool checkNode(const easel::Node* node, const char* operation) {
    if (node == nullptr) easel::Log::error("%s: no node", operation);
    return node != nullptr;
}

}  // namespace

Animations::Animations() { enableSceneTouch(); }

void Animations::enableSceneTouch() { easel::Settings::instance().setBoolForKey(keys::touchState, true); }

void Animations::disableSceneTouch() { easel::Settings::instance().setBoolForKey(keys::touchState, false); }

// Counts as unlocked when nothing has been stored yet.
bool Animations::isSceneTouchEnable() const {
    return easel::Settings::instance().getBoolForKey(keys::touchState, true);
}

void Animations::runScene(easel::Scene* scene) {
    if (scene == nullptr) {
        easel::Log::error("runScene: no scene to change to (its set-up failed); staying on this one");
        return;
    }
    easel::Director::instance().replaceSceneWithFade(scene, kSceneFadeSeconds);
}

void Animations::runWithInterScene(easel::Scene* scene) { runScene(scene); }

// The easing bends the whole cycle, waits included. With t = 0.5 a cycle lasts 2 s; the first
// starts from the node's own scale, later ones from `down`.
void Animations::scaleUpDown(easel::Node* node, float t, float up, float down) {
    if (!checkNode(node, "scaleUpDown")) return;
    node->runAction(easel::RepeatForever::create(easel::EaseBounceInOut::create(
        easel::Sequence::create(easel::DelayTime::create(t), easel::ScaleTo::create(t, up),
                                easel::DelayTime::create(t), easel::ScaleTo::create(t, down)))));
}

// Eased as one piece, the motion is slowest at the resting place and fastest around the far
// turning point.
void Animations::shakeNodeEase(easel::Node* node, float dx, float dy, float t) {
    if (!checkNode(node, "shakeNodeEase")) return;
    node->runAction(easel::RepeatForever::create(easel::EaseExponentialInOut::create(shakeCycle(dx, dy, t))));
}

void Animations::shakeNode(easel::Node* node, float dx, float dy, float t) {
    if (!checkNode(node, "shakeNode")) return;
    node->runAction(easel::RepeatForever::create(shakeCycle(dx, dy, t)));
}

// Stops everything running on the node, not just the actions started here. The position stays
// where a stopped shake left it.
void Animations::reSetNode(easel::Node* node) {
    if (!checkNode(node, "reSetNode")) return;
    node->stopAllActions();
    node->runAction(easel::TintTo::create(0.0f, 255, 255, 255));
    // The tint takes its first step only a frame later when started between frames (from a touch
    // handler); the node must already show white in the next frame.
    node->setColor(easel::Color3B(255, 255, 255));
    node->setScale(1.0f);
}
